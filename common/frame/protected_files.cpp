#include "common/frame/protected_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace tav {

namespace {

namespace fs = std::filesystem;

// Links followed this many times at most, so a loop of links ends.
constexpr int kMaxLinks = 40;

// The absolute path with its links followed as far as it exists. A link whose target is not
// there yet still counts as that target: creating the output would create it.
fs::path resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return fs::path(path).lexically_normal();
  for (int i = 0; i < kMaxLinks && fs::is_symlink(fs::symlink_status(p, ec)); ++i) {
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  fs::path canonical = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : canonical;
}

bool equal_without_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// Two host paths name one file: the same inode when both are there; otherwise the same
// folder and the same name without regard to case, since the suite opens an existing file
// whatever the case of its name.
bool same_file(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ra = resolved(a);
  const fs::path rb = resolved(b);
  return ra.parent_path() == rb.parent_path() &&
         equal_without_case(ra.filename().string(), rb.filename().string());
}

}  // namespace

std::string journal_host_path(const Host& host, std::string_view name_file) {
  const std::string name = host.host_path(name_file);
  if (name.empty()) return name;
  return fs::path(name).replace_extension(".JNL").string();
}

bool is_protected_file(const Host& host, const SharedState& block, std::string_view dos_name) {
  const std::string path = host.host_path(dos_name);
  if (path.empty()) return false;
  for (int entry : {fn::kConfig, fn::kNameFile, fn::kAddressFile, fn::kMiscFile}) {
    if (same_file(path, host.host_path(block.file_names[static_cast<size_t>(entry)]))) return true;
  }
  return same_file(path, journal_host_path(host, block.file_names[fn::kNameFile]));
}

Status check_output_file(const Context& ctx, std::string_view dos_name) {
  if (is_protected_file(ctx.host, ctx.block, dos_name)) return Status::Error(kErrPathFileAccess);
  return Status::Ok();
}

}  // namespace tav
