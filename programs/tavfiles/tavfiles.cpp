// TAVFILES, the default file-name setup: shows the data-file names, work-file names and
// printer device that the suite starts with, changes them for this run (F1), reloads them
// from the FILES record (F2) and saves them there (F3). The block is the one truth: the
// fields are rewritten from it after every action, and F3 saves the block, not the screen.
#include <optional>
#include <string>
#include <vector>

#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/setup_file_check.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavfiles/files_screen.h"

namespace tav::tavfiles {

namespace {

void write_mark(Context& ctx, const Mark& mark, int slot_number) {
  set_slot(ctx, slot_number);
  ctx.console.screen().write_at(mark.row, mark.column, mark.text);
  set_slot(ctx, slot::kText);
}

void show_fields(Context& ctx) {
  std::vector<std::string> values;
  for (int entry : kFieldEntries) values.push_back(ctx.block.file_names[entry]);
  write_values(ctx, kFilesLayout, values);
  set_slot(ctx, slot::kText);
}

// Entries 7 to 14 follow entries 2 and 5: the index name, the work-file drive, and the
// current work file as a copy of the relative work file.
void derive_entries(SharedState& block) {
  derive_index_name(block);
  apply_work_drive(block, /*include_entry_15=*/false);
  block.file_names[fn::kCurrentWork] = block.file_names[fn::kRelativeWork];
}

// The start of the field that holds (row, col).
int field_start(const Context& ctx, int row, int col) {
  const Screen& screen = ctx.console.screen();
  const uint8_t attr = screen.cell(row, col).attr;
  while (col > kFieldArea.left && screen.cell(row, col - 1).attr == attr) --col;
  return col;
}

void change_names(Context& ctx) {
  write_mark(ctx, kMarkF1, slot::kHilite);
  show_status(ctx, kChangeColumn, kChangeText);
  EditorOptions options;
  options.blank_refused_in_numeric = true;
  int row = kFieldArea.top, col = kFieldArea.left;
  Key key;
  for (;;) {
    key = edit_fields(ctx, kFieldArea, row, col, options);
    if (key.is_char(keys::kEscape) || key == keys::F(1)) break;
    error_tone(ctx);
    // Editing goes on where the cursor was.
    const Screen& screen = ctx.console.screen();
    row = screen.cursor_row();
    options.start_cursor = screen.cursor_col();
    col = field_start(ctx, row, options.start_cursor);
  }
  clear_status(ctx);
  if (key == keys::F(1)) {
    const std::vector<std::string> values = read_values(ctx, kFilesLayout);
    for (size_t i = 0; i < kFieldEntries.size() && i < values.size(); ++i)
      ctx.block.file_names[kFieldEntries[i]] = values[i];
    derive_entries(ctx.block);
  }
  write_mark(ctx, kMarkF1, slot::kText);
}

void take_built_in_names(SharedState& block) {
  for (size_t i = 0; i < kFieldEntries.size(); ++i)
    block.file_names[kFieldEntries[i]] = std::string(kBuiltInNames[i]);
}

void load_names(Context& ctx) {
  write_mark(ctx, kMarkF2, slot::kHilite);
  if (config_file_present(ctx)) {
    const std::string& name = ctx.block.file_names[fn::kConfig];
    std::optional<ConfigRecord> record;
    if (!read_config_record(ctx.host, name, kFilesRecord, &record).ok()) {
      error_tone(ctx);
      show_message(ctx, kReadErrorColumn, "Error reading from " + name + "...");
      take_built_in_names(ctx.block);
    } else if (record && apply_files_record(*record, &ctx.block)) {
      derive_entries(ctx.block);
    } else {
      take_built_in_names(ctx.block);  // the derived entries stay as they were
    }
  }
  write_mark(ctx, kMarkF2, slot::kText);
}

void save_names(Context& ctx) {
  write_mark(ctx, kMarkF3, slot::kHilite);
  if (config_file_present(ctx)) {
    const std::string& name = ctx.block.file_names[fn::kConfig];
    if (!write_config_record(ctx.host, name, kFilesRecord, make_files_record(ctx.block)).ok()) {
      error_tone(ctx);
      show_message(ctx, kWriteErrorColumn, "Error writing to " + name + "...");
    }
  }
  write_mark(ctx, kMarkF3, slot::kText);
}

}  // namespace

Transfer run(Context& ctx) {
  if (auto transfer = startup_check(ctx)) return *transfer;
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, kFilesLayout);
  bool rewrite = true;
  for (;;) {
    if (rewrite) show_fields(ctx);
    rewrite = true;
    const Key key = read_one_key(ctx);
    switch (key.function_number()) {
      case 1:
        change_names(ctx);
        break;
      case 2:
        load_names(ctx);
        break;
      case 3:
        save_names(ctx);
        rewrite = false;
        break;
      case 9:
        write_mark(ctx, kMarkF9, slot::kHilite);
        return return_to_menu(ctx);
      default:
        error_tone(ctx);
        rewrite = false;
        break;
    }
  }
}

}  // namespace tav::tavfiles
