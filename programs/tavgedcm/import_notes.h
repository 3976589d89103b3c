// Notes of the import: the whole text of a note, written as a chain of comment records of
// 38 characters, as many as it needs. A continuation line adds one blank before its value
// (none when it begins with one, none for CONC); a run of three or more blanks becomes one
// blank (a run of three ends a text where the suite reads it); blanks at the end of a line
// go unless a CONC line continues it. A second note of the same owner follows a "\". A
// note added to an owner that has comment records already continues its chain and begins
// with "\".
#pragma once

#include <string>
#include <string_view>

#include "programs/tavgedcm/import_state.h"

namespace tav::tavgedcm {

// The comment chain of one owner (a person or a marriage), as far as it is written.
struct NoteChain {
  int owner_type = 1;  // 1 person, 3 marriage
  int owner = 0;       // the ID or the marriage REC#
  int first = 0, last = 0, count = 0;
};

class NoteBuilder {
 public:
  // Starts a note for the owner of `chain` (which must outlive the builder).
  NoteBuilder(ImportState& st, NoteChain& chain);

  // Places text at the current position (a NOTE line's value, a label, a place).
  void put(std::string_view text);
  // A CONT line (one blank first unless the value begins with one) or a CONC line.
  void continue_with(std::string_view value, bool conc);
  // A second NOTE line of the same owner: "\" and its value.
  void second_note(std::string_view value);
  // A blank before the next piece (between the pieces of an event note).
  void skip_one() { gap_ = true; }
  // Writes what is left; the chain's first record gets the chain's count.
  void finish();

 private:
  // Adds a piece at the end of the text and writes every full record of 38 characters.
  void append(std::string_view piece);
  // The blanks at the end of the text go (a line ends unless a CONC line continues it).
  void end_line();
  void emit(std::string_view text);

  ImportState& st_;
  NoteChain& chain_;
  std::string text_;  // the text not yet written (always less than one record)
  bool gap_ = false;  // a blank goes before the next piece
  bool finished_ = false;
};

// A note of one line with a label ("Born:" and the long place text, "Name: " and a
// later NAME line).
void write_labelled_note(ImportState& st, NoteChain& chain, std::string_view label,
                         std::string_view text);

}  // namespace tav::tavgedcm
