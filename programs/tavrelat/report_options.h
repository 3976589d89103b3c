// The report options of TAVRELAT, kept in the block's option string 1 between runs: the nine
// letters (ID, SEX, AGE, REL, PLACE, MARRY, COMM, PAGE, LINE), the first page number as a
// 16-bit integer, the REL letter of each report kind and the left margin of each kind.
#pragma once

#include "common/frame/program.h"
#include "common/relatives/work_file_format.h"

namespace tav::tavrelat {

using rel::WorkKind;

struct ReportOptions {
  char ID = 'N', SEX = 'N', AGE = 'D', REL = 'N', PLACE = 'N', MARRY = 'N', COMM = 'N', PAGE = 'Y',
       LINE = 'Y';
  int BLIN = 1;  // first page number

  bool ages() const { return AGE == 'Y' || AGE == 'D'; }
};

// The options of `kind`: REL is that kind's own letter.
ReportOptions load_options(const Context& ctx, WorkKind kind);
// Stores the options, REL as the letter of `kind` too.
void store_options(Context& ctx, WorkKind kind, const ReportOptions& options);
// Whether `c` may be stored in the option at position `pos` (0 ID ... 8 LINE).
bool option_value_allowed(int pos, char c);

// The left margin (`fmargin`) kept for `kind`.
int load_margin(const Context& ctx, WorkKind kind);
void store_margin(Context& ctx, WorkKind kind, int margin);

}  // namespace tav::tavrelat
