// The report file guard: a report file that resolves to one of the database files (the
// name, address or miscellaneous file of the block's file-name table) is refused, because
// creating it for the report would empty that file. The print job applies it for every report
// program, after the destination is chosen and before it is confirmed or opened.
#pragma once

#include "common/frame/program.h"
#include "common/report/report_output.h"

namespace tav {

// True when the report file (file-name entry 1) is the name, address or miscellaneous file,
// compared by resolved host path.
bool report_file_is_database(Context& ctx);

// True unless `d` is the file destination and the report file is a database file; then the
// tone sounds, "Unable to open <file>..." stands centred on line 25 until a key is pressed,
// and the answer is false (the job is cancelled).
bool report_destination_is_safe(Context& ctx, Destination d);

}  // namespace tav
