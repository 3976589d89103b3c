// The records of the transfer file: one individual record per exported person, one family
// record per family of the workfile, and the notes made of comment chains. Each call writes
// one record's lines and counts what it transferred.
#pragma once

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "common/database/database.h"
#include "programs/tavgedcm/export_format.h"
#include "programs/tavgedcm/export_tables.h"
#include "programs/tavgedcm/ged_writer.h"
#include "programs/tavgedcm/job_ui.h"

namespace tav::tavgedcm {

inline void append_piece(std::string& out, std::string_view piece) {
  out.append(piece);
}
inline void append_piece(std::string& out, char piece) {
  out += piece;
}
inline void append_piece(std::string& out, int n) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

struct ExportContext {
  db::Database& db;
  ExportTables& t;
  Dialect dialect;
  int mask;
  GedWriter& out;
  JobUi& ui;
  std::array<int, 10> counts{};
  std::string text;  // the line being composed by line(), its buffer kept from line to line

  void count(int type) { ui.count(type, ++counts[type]); }
  // One line of the pieces (texts and numbers) in turn, without a string per line.
  template <typename... Pieces>
  void line(int level, const Pieces&... pieces) {
    text.clear();
    (append_piece(text, pieces), ...);
    out.line(level, text);
  }
};

void write_individual(ExportContext& x, int s);
void write_family(ExportContext& x, int k);
// The comment chain starting at `first` as a NOTE line and its continuations.
void write_note(ExportContext& x, int level, int first);

}  // namespace tav::tavgedcm
