/*
 * Sets up and clears away the surroundings of a print-job test, and turns its output into
 * something comparable. SetUp installs the folder, environment, host and default block; start then
 * builds a console and a Context on top of them, so it has to come after SetUp. Printer bytes can
 * be rendered as text and checked against golden files.
 */
#include "tests/report/report_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/frame/status_line.h"
#include "common/platform/concat.h"

namespace tav::test {

void ReportBench::SetUp() {
  dir_ = std::make_unique<TempDir>();
  ::setenv("TAVRENNA_LPT1", dir_->file("lpt1.out").c_str(), 1);
  ::setenv("TAVRENNA_NOW", "2026-12-20 10:30:00", 1);
  // The raw pointer is kept before ownership moves to set_host, so tests can still inject faults;
  // it is good until TearDown replaces the host.
  auto fault = std::make_unique<FaultHost>();
  fault_ = fault.get();
  set_host(std::move(fault));
  block_ = initialized_block();
  set_printer(PrinterSetup{});
}

void ReportBench::TearDown() {
  // The context was built from the console and the host, so it goes before both.
  ctx_.reset();
  console_.reset();
  set_host(nullptr);
  fault_ = nullptr;
  ::unsetenv("TAVRENNA_LPT1");
  ::unsetenv("TAVRENNA_NOW");
  dir_.reset();
}

void ReportBench::set_printer(const PrinterSetup& p) {
  std::string params = block_.printer_setup[0];
  // Makes sure the width and length positions exist before they are indexed.
  params.resize(4, '\x01');
  params[pp::kWidth] = static_cast<char>(p.width);
  params[pp::kLength] = static_cast<char>(p.length);
  block_.printer_setup[0] = params;
  block_.printer_setup[1] = p.reset;
  block_.printer_setup[2] = p.font;
  block_.printer_setup[3] = p.line_end;
  block_.printer_setup[4] = p.form_advance;
}

Context& ReportBench::start(std::string_view keys) {
  console_ = std::make_unique<ScriptConsole>(keys);
  ctx_ = std::make_unique<Context>(Context{block_, *console_, host()});
  return *ctx_;
}

std::string ReportBench::status_line() const {
  return console_->screen().row_text(kStatusRow);
}

std::string ReportBench::snapshot_status(size_t index) const {
  const auto& snaps = console_->snapshots();
  // A readable text instead of an invalid access, so the failed comparison tells what was absent.
  if (index >= snaps.size()) return "(no snapshot " + std::to_string(index) + ")";
  std::istringstream lines(snaps[index]);
  std::string line;
  for (int row = 1; row <= kStatusRow && std::getline(lines, line); ++row) {
    if (row == kStatusRow) return line;
  }
  return "";
}

int emit_numbered_lines(ReportOutput& out, int first, int last) {
  int n = first;
  for (; n <= last; ++n) {
    out.put_text(1, 10, "Line " + std::to_string(n));
    out.emit_line();
    if (out.stopped()) break;
  }
  return n;
}

std::string render_bytes(std::string_view bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // "<" is escaped too, so a printed "<27>" cannot be mistaken for the control byte 27.
    if (c >= 32 && c <= 126 && c != '<') {
      text.push_back(static_cast<char>(c));
    } else {
      text += concat("<", std::to_string(c), ">");
    }
    // Looking ahead keeps CR LF to one break: "A\r\n" gives "A<13><10>" and a single line break.
    bool next_lf = i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (c == '\n' || (c == '\r' && !next_lf)) text.push_back('\n');
  }
  return text;
}

void expect_golden(std::string_view name, const std::string& actual) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(TAV_SOURCE_DIR) / "tests/golden/report" / std::string(name);
  const fs::path actual_path = fs::path(path.string() + ".actual");
  const char* update = std::getenv("TAV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    fs::remove(actual_path);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The stream tests false here if the golden file could not be opened, so a missing file fails
  // even when the actual output is empty.
  if (in && expected == actual) {
    fs::remove(actual_path);
    return;
  }
  std::ofstream(actual_path, std::ios::binary) << actual;
  ADD_FAILURE() << "output differs from " << path << " (actual written to " << actual_path
                << "; TAV_UPDATE_GOLDEN=1 regenerates)";
}

}  // namespace tav::test
