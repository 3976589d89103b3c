// TAVVALID, the pointer validation program: its main screen and keys. The run itself is in
// validation_run.cpp, the checks in validation.h.
#include <array>

#include "common/frame/attributes.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavvalid/database_files.h"
#include "programs/tavvalid/main_screen.h"
#include "programs/tavvalid/validation_run.h"

namespace tav::tavvalid {

namespace {

// Opens the three files for the file lines and the stamp comparison, then closes them;
// the lines shown.
std::array<FileLine, 3> show_files(Context& ctx) {
  std::array<OpenedFile, 3> files;
  std::array<FileLine, 3> lines;
  draw_main_screen(ctx, lines);
  for (int k = 0; k < 3; ++k) {
    if (open_db_file(ctx, file_kind(FileId(k)), &files[k])) lines[k] = file_line_of(files[k]);
  }
  draw_main_screen(ctx, lines);
  if (files[0].available() && files[1].available() && files[2].available() &&
      (!same_stamp(files[0], files[1]) || !same_stamp(files[0], files[2]))) {
    show_message(ctx, centred_column("Unmatched Files..."), "Unmatched Files...");
  }
  for (OpenedFile& f : files) (void)f.file.close();
  return lines;
}

}  // namespace

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  RunState state;
  std::array<FileLine, 3> lines = show_files(ctx);
  for (;;) {
    Key key = read_one_key(ctx);
    switch (key.function_number()) {
      case 1:
        if (edit_file_names(ctx)) {
          state.resume_id = 0;
          lines = show_files(ctx);
        } else {
          draw_main_screen(ctx, lines);  // the names as they were, the files not opened again
        }
        break;
      case 2:
        run_validation(ctx, state);
        lines = show_files(ctx);
        break;
      case 9:
        return redraw_frame_and_return_to_menu(ctx);
      default:
        error_tone(ctx);
    }
  }
}

}  // namespace tav::tavvalid
