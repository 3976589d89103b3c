// The index reference file: an old file of any content is replaced, then a run of report
// calls records persons in it, and the file as closed must hold exactly what those calls
// describe: the header with its entry count, one entry per call for a person of the
// database (until the file is full), and each person's entries chained to the latest.
// Input: two bytes of the highest ID, one byte of flags (bit 0: page numbers; 0xFF: repeat
// the calls until the file is full), then the old file, kPartMark, and the calls of 9 bytes
// each (person, kind byte, subject, page, line; integers 16-bit little-endian).
#include <cstdlib>
#include <iostream>
#include <map>

#include "common/database/coding.h"
#include "common/report/reference_file.h"
#include "fuzz/fuzz_support.h"

namespace tav::fuzz {
namespace {

constexpr const char* kFile = "REPINDEX.REF";
constexpr db::Stamp kStamp = {0x54, 0x61, 0x76, 0x01, 0x02, 0x03};
constexpr size_t kCallLength = 9;
constexpr uint8_t kFill = 0xFF;

struct Call {
  int person, kind, subject, page, line;
};

int16_t i16(std::string_view b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

std::string call_bytes(const Call& c) {
  std::string b(kCallLength, '\0');
  auto put = [&](size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  put(0, c.person);
  b[2] = static_cast<char>(c.kind);
  put(3, c.subject);
  put(5, c.page);
  put(7, c.line);
  return b;
}

std::string input(int highest_id, uint8_t flags, std::string_view old_file,
                  std::initializer_list<Call> calls) {
  std::string b{static_cast<char>(highest_id & 0xFF), static_cast<char>(highest_id >> 8),
                static_cast<char>(flags)};
  std::string call_part;
  for (const Call& c : calls) call_part += call_bytes(c);
  return b + join_parts({std::string(old_file), call_part});
}

void write_seeds(const std::string& dir) {
  const std::initializer_list<Call> report = {{1, kRefSubject, 1, 1, 5},  {2, kRefSpouse, 1, 1, 9},
                                              {3, kRefChild, 1, 1, 14},   {1, kRefSubjectFather, 3, 2, 4},
                                              {3, kRefSubject, 3, 2, 1},  {2, kRefSpouseMother, 3, 2, 30},
                                              {9, kRefChild, 3, 2, 31},   {0, kRefChild, 3, 2, 32}};
  write_seed(dir, "seed-page-numbers", input(5, 1, "", report));
  write_seed(dir, "seed-subjects", input(5, 0, "an old file's bytes", report));
  write_seed(dir, "seed-full", input(3, kFill, "", {{1, 0, 1, 1, 1}, {2, 3, 1, 1, 2}}));
}

void fail(const std::string& what) {
  std::cerr << "reference file: " << what << "\n";
  std::abort();
}

// The file as the calls describe it.
void check_file(const std::string& file, const std::vector<Call>& recorded, bool page_numbers,
                int last_page) {
  const size_t entries = recorded.size();
  if (file.size() != (entries + 2) * reference::kRecordLength) fail("file length");
  if (file[0] != 'W' || file[1] != 6 || file[2] != 5) fail("header marks");
  for (size_t k = 0; k < kStamp.size(); ++k)
    if (static_cast<uint8_t>(file[3 + k]) != kStamp[k]) fail("header stamp");
  if (i16(file, 13) != static_cast<int16_t>(entries)) fail("entry count");
  if (file.substr(15, 2) != "  " || i16(file, 17) != last_page) fail("header tail");
  std::map<int, size_t> next;  // person -> record of the entry after the one being checked
  for (size_t e = entries; e-- > 0;) {
    const Call& c = recorded[e];
    const size_t record = e + reference::kFirstEntryRecord;
    const std::string_view b = std::string_view(file).substr((record - 1) * 10, 10);
    const auto later = next.find(c.person);
    const int id = later == next.end() ? c.person : -static_cast<int>(later->second);
    if (i16(b, 0) != static_cast<int16_t>(id)) fail("entry ID or chain");
    if (i16(b, 2) != c.kind || i16(b, 4) != static_cast<int16_t>(c.subject)) fail("entry kind");
    const int page = page_numbers ? c.page : c.subject;
    const int line = page_numbers ? c.line : 0;
    if (i16(b, 6) != static_cast<int16_t>(page) || i16(b, 8) != static_cast<int16_t>(line))
      fail("entry page and line");
    next[c.person] = record;
  }
}

void run(Context& ctx, int highest_id, uint8_t flags, const std::vector<Call>& calls) {
  const bool page_numbers = (flags & 1) != 0;
  ReferenceFile ref;
  if (!open_reference_file(ctx, kStamp, highest_id, page_numbers, &ref)) fail("open");
  std::vector<Call> recorded;
  const size_t limit = reference::kLastRecord - reference::kFirstEntryRecord + 1;
  const size_t rounds = flags == kFill && !calls.empty() ? limit / calls.size() + 2 : 1;
  for (size_t round = 0; round < rounds; ++round) {
    for (const Call& c : calls) {
      add_reference(ref, c.person, c.kind, c.subject, c.page, c.line);
      if (c.person >= 1 && c.person <= highest_id && recorded.size() < limit)
        recorded.push_back(c);
    }
  }
  const Call last = calls.empty() ? Call{} : calls.back();
  if (!close_reference_file(ref, last.page, last.line)) fail("close");
  check_file(read_file(kFile), recorded, page_numbers,
             static_cast<int16_t>(last.line == 0 ? last.page - 1 : last.page));
}

}  // namespace
}  // namespace tav::fuzz

using namespace tav;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_private_folder(argc, argv, fuzz::write_seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int highest_id = (data[0] | data[1] << 8) & 0x7FFF;
  const uint8_t flags = data[2];
  const auto parts = fuzz::split_parts(data + 3, size - 3, 2);
  fuzz::write_file(fuzz::kFile, parts[0]);
  std::vector<fuzz::Call> calls;
  const std::string_view b = parts.size() > 1 ? parts[1] : std::string_view();
  for (size_t at = 0; at + fuzz::kCallLength <= b.size(); at += fuzz::kCallLength) {
    calls.push_back({fuzz::i16(b, at), static_cast<uint8_t>(b[at + 2]), fuzz::i16(b, at + 3),
                     fuzz::i16(b, at + 5), fuzz::i16(b, at + 7)});
  }
  fuzz::Session s(fuzz::escapes(4));
  s.block.file_names[fn::kReferenceFile] = "REPINDEX.REF  ";
  try {
    fuzz::run(s.ctx, highest_id, flags, calls);
  } catch (const ScriptEnded&) {
    fuzz::fail("a message where none was due");
  }
  return 0;
}
