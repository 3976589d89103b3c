/*
 * Compares the report file's resolved path with three database files and, for a file destination
 * that matches one, shows the refusal and answers false.
 */
#include "common/report/report_file_guard.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/frame/attributes.h"
#include "common/frame/status_line.h"

namespace tav {

bool report_file_is_database(Context& ctx) {
  const std::string report = ctx.host.host_path(ctx.block.file_names[fn::kReportFile]);
  for (int entry : {fn::kNameFile, fn::kAddressFile, fn::kMiscFile}) {
    const std::string data = ctx.host.host_path(ctx.block.file_names[entry]);
    std::error_code ec;
    // Equal paths match even when no file exists yet; equivalent catches different paths to one
    // file, and with ec an error counts as no match.
    if (report == data || std::filesystem::equivalent(report, data, ec)) return true;
  }
  return false;
}

bool report_destination_is_safe(Context& ctx, Destination d) {
  if (d != Destination::kFile || !report_file_is_database(ctx)) return true;
  error_tone(ctx);
  const std::string text = "Unable to open " + ctx.block.file_names[fn::kReportFile] + "...";
  show_message(ctx, centred_column(text), text);
  return false;
}

}  // namespace tav
