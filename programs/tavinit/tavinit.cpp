// TAVINIT, the first program of every run: builds the shared state block from the built-in
// defaults and the configuration file, shows the title screen and passes control to the
// menu. It only ever creates the configuration file (empty); it never writes to it.
#include <optional>
#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavinit/title_screen.h"

namespace tav::tavinit {

namespace {

constexpr std::string_view kWriteProtectLine =
    "Remove WRITE PROTECT From Program Disk to Permit Creating TAVREN.DAT File";
constexpr std::string_view kResumeLine = "Press any key to resume...";

// Opens the configuration file, creating it when missing. A write-protected disk (the file
// cannot be created) is reported once and the opening tried again; after any error the
// records are not read, so the result is false and the defaults stand. A file that exists
// on a write-protected disk is simply read: nothing is written to it here anyway.
bool open_config(Context& ctx, ConfigFile* file) {
  const std::string& name = ctx.block.file_names[fn::kConfig];
  const Status first = ConfigFile::open(ctx.host, name, OpenMode::kReadWrite, file);
  if (first.ok()) return true;
  if (first.number() == kErrWriteProtected && ctx.host.exists(name) &&
      ConfigFile::open(ctx.host, name, OpenMode::kRead, file).ok()) {
    return true;
  }
  if (first.number() == kErrWriteProtected) {
    set_slot(ctx, slot::kText);
    Screen& screen = ctx.console.screen();
    screen.clear();
    screen.write_at(1, 1, kWriteProtectLine);
    screen.write_at(2, 1, kResumeLine);
    read_one_key(ctx);
    // The file is new and empty even when this succeeds: nothing to read.
    (void)ConfigFile::open(ctx.host, name, OpenMode::kReadWrite, file);
    file->close();
  }
  return false;
}

// Record `number`, or nothing when it is missing, beyond the end or cannot be read.
std::optional<ConfigRecord> read_record(ConfigFile& file, bool usable, int number) {
  std::optional<ConfigRecord> record;
  if (usable && !file.read(number, &record).ok()) record.reset();
  return record;
}

// Entries 7 to 15 follow from entries 2 and 5.
void derive_file_names(SharedState& block) {
  derive_index_name(block);
  apply_work_drive(block, true);
  block.file_names[fn::kCurrentWork] = block.file_names[fn::kRelativeWork];
}

void read_configuration(Context& ctx) {
  SharedState& block = ctx.block;
  ConfigFile file;
  bool usable = open_config(ctx, &file);
  if (usable) {
    std::optional<ConfigRecord> files;
    if (file.read(kFilesRecord, &files).ok()) {
      if (files) apply_files_record(*files, &block);
    } else {
      usable = false;
    }
  }
  derive_file_names(block);

  // Without a SCREEN record the defaults of the display type, set with the block, stand.
  if (auto screen = read_record(file, usable, kScreenRecord)) apply_screen_record(*screen, &block);
  if (auto setup = read_record(file, usable, setup_record(1)))
    apply_setup_record(*setup, 1, &block.printer_setup);
  const auto other = read_record(file, usable, kOtherRecord);
  const std::optional<uint8_t> date_format = other ? other_date_format(*other) : std::nullopt;
  block.options[0] = std::string(1, static_cast<char>(date_format.value_or(1)));
  set_initial_options(block);
  file.close();
}

}  // namespace

Transfer run(Context& ctx) {
  // The display is always 80 x 25 text here: nothing to switch.
  ctx.block = default_block(ctx.console.monochrome());
  read_configuration(ctx);
  // Function keys carry no texts on this platform: they always arrive as their key codes,
  // so there is nothing to turn off.
  show_title_screen(ctx);
  wait_on_title(ctx);
  return return_to_menu(ctx);
}

}  // namespace tav::tavinit
