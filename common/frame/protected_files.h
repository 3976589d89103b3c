// The files no output of the suite may be: the name, address and miscellaneous files of the
// file-name table, the name file's journal (its name with the extension JNL) and the
// configuration file. Every place that creates, replaces or deletes a report, work or
// transfer file asks here first, because writing over one of these destroys the database or
// the settings. Names are compared as the host resolves them: drive folders, case, links.
#pragma once

#include <string>
#include <string_view>

#include "common/frame/program.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/status.h"

namespace tav {

// The host path of the journal beside `name_file`: its host path with the extension JNL.
std::string journal_host_path(const Host& host, std::string_view name_file);

// True when `dos_name` is, or will be once created, one of the protected files named by
// `block`'s file-name table (entries 1 to 4 and the journal).
bool is_protected_file(const Host& host, const SharedState& block, std::string_view dos_name);

// The guard for one output file: Ok, or 75 (path/file access error) when `dos_name` is
// protected; the caller then shows its own open-failure message as for any file that cannot
// be opened.
[[nodiscard]] Status check_output_file(const Context& ctx, std::string_view dos_name);

}  // namespace tav
