// The two family group programs run in-process on the script console: a database written
// into a temporary folder, a filled block with the printer width each program expects, key
// scripts for the usual steps, and golden report files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "common/database/builder.h"
#include "common/frame/state_block.h"
#include "common/report/family_group_options.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::test {

inline std::string select_range(int first, int last);

class FamilyGroupTest : public ::testing::Test {
 protected:
  FamilyGroupTest(std::string program, int width) : program_(std::move(program)) {
    block_ = initialized_block();
    set_width(width);
  }
  void write(db::DatabaseBuilder& b) { ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok()); }
  void set_width(int w) { block_.printer_setup[0][pp::kWidth] = static_cast<char>(w); }
  SuiteResult run(const std::string& keys) {
    SuiteResult r = run_suite_with(
        {.program = program_, .keys = keys, .now = "1996-10-15 09:30:00", .block = block_});
    block_ = r.block;
    return r;
  }
  // The report file with its line ends as "\n" and form feeds as "<FF>".
  std::string report() const {
    std::string out;
    for (char c : dir_.read("REPORT.FIL")) {
      if (c == '\r') continue;
      if (c == '\f') {
        out += "<FF>\n";
        continue;
      }
      out += c;
    }
    return out;
  }

  // PgUp, PgDn, Ctrl+PgUp and Ctrl+PgDn end the editing in every form of both programs, as
  // Enter or F1 would. `to_begin`: the keys from the main screen, with IDs 1 to 3 selected, to
  // the question "Start at Beginning? (Y/N)" of a run of separate reports.
  void expect_page_keys_end_every_form(const std::string& to_begin) {
    const SharedState start = block_;
    for (const char* key : {"PGUP", "PGDN", "CTRL-PGUP", "CTRL-PGDN"}) {
      SCOPED_TRACE(key);
      const std::string k = std::string(" ") + key + " ";
      // The file form takes the names.
      block_ = start;
      run("F1 CTRL-END \"OTHER.NAM\"" + k);
      EXPECT_EQ(block_.file_names[fn::kNameFile], "OTHER.NAM     ");
      // The printer form takes the parameters.
      block_ = start;
      run("F2 CTRL-END \"LPT2:\"" + k);
      EXPECT_EQ(block_.file_names[fn::kPrinterDevice], "LPT2:");
      // The information form: the key ends the editing, which goes on from the first field
      // after the tone, so the "N" replaces the "Y" of item 1.
      block_ = start;
      SuiteResult r = run("F6 \"Y\"" + k + "\"N\" F1");
      EXPECT_EQ(GroupOptions::from(block_.options[2]).inc(kItemSpouse), 'N');
      EXPECT_EQ(r.tones, 1);
      // "Enter ID for First Report to Print:" takes the ID as Enter does.
      const std::string id_keys = select_range(1, 3) + to_begin + "\"N\" CTRL-END \"2\"";
      block_ = start;
      std::remove(dir_.file("REPORT.FIL").c_str());
      run(id_keys + " ENTER \"A\" SPACE");
      const std::string by_enter = report();
      ASSERT_NE(by_enter, "");
      block_ = start;
      std::remove(dir_.file("REPORT.FIL").c_str());
      run(id_keys + k + "\"A\" SPACE");
      EXPECT_EQ(report(), by_enter);
    }
    block_ = start;
  }

  std::string program_;
  TempDir dir_;
  Host host_;
  SharedState block_;
};

// F3, an ID list of the range first..last, F1.
inline std::string select_range(int first, int last) {
  return "F3 \"2\" F2 CTRL-END \"" + std::to_string(first) + "\" ENTER CTRL-END \"" +
         std::to_string(last) + "\" ENTER F1 ";
}
// F3, one ID.
inline std::string select_one(int id) {
  return "F3 \"1\" CTRL-END \"" + std::to_string(id) + "\" ENTER ";
}

// Compares with tests/golden/<folder>/<name>; TAV_UPDATE_GOLDEN=1 rewrites the file instead.
inline void expect_golden(const std::string& folder, const std::string& name,
                          const std::string& actual) {
  const std::string path = std::string(TAV_SOURCE_DIR) + "/tests/golden/" + folder + "/" + name;
  if (const char* u = std::getenv("TAV_UPDATE_GOLDEN"); u != nullptr && std::string(u) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() != actual) {
    std::ofstream(path + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << "golden file " << name << " differs; actual output in " << path << ".actual";
  }
}

}  // namespace tav::test
