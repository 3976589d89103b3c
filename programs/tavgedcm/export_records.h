// The records of the transfer file: one individual record per exported person, one family
// record per family of the workfile, and the notes made of comment chains. Each call writes
// one record's lines and counts what it transferred.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/database/database.h"
#include "programs/tavgedcm/export_format.h"
#include "programs/tavgedcm/export_tables.h"
#include "programs/tavgedcm/ged_writer.h"
#include "programs/tavgedcm/job_ui.h"

namespace tav::tavgedcm {

struct ExportContext {
  db::Database& db;
  ExportTables& t;
  Dialect dialect;
  int mask;
  GedWriter& out;
  JobUi& ui;
  std::array<int, 10> counts{};
  std::string note;  // the note being joined by write_note(), its buffer kept between notes

  void count(int type) { ui.count(type, ++counts[type]); }
  // One line of the pieces (texts, characters and numbers) in turn.
  template <typename... Pieces>
  [[gnu::always_inline]] void line(int level, const Pieces&... pieces) {
    out.line(level, pieces...);
  }
};

void write_individual(ExportContext& x, int s);
void write_family(ExportContext& x, int k);
// The comment chain starting at `first` as a NOTE line and its continuations.
void write_note(ExportContext& x, int level, int first);

}  // namespace tav::tavgedcm
