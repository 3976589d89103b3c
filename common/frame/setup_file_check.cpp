/*
 * Alternates between trying to open the configuration file and prompting for its diskette, until a
 * successful open or Escape ends the loop.
 */
#include "common/frame/setup_file_check.h"

#include <memory>
#include <string>

#include "common/frame/status_line.h"
#include "common/platform/host.h"

namespace tav {

namespace {
constexpr int kDisketteColumn = 14;
}

bool config_file_present(Context& ctx) {
  const std::string& name = ctx.block.file_names[fn::kConfig];
  for (;;) {
    // Each try gets its own handle, dropped when the pass ends.
    std::unique_ptr<HostFile> file;
    if (ctx.host.open(name, OpenMode::kRead, &file).ok()) return true;
    const Key key =
        show_message(ctx, kDisketteColumn, "Place diskette with " + name + " in default drive...");
    if (key.is_char(keys::kEscape)) return false;
  }
}

}  // namespace tav
