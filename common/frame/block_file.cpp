/*
 * Turns the shared state block into lines of text and back, and carries that text to and from a
 * host path. format_block and parse_block must keep the same keys in the same order, because
 * Reader takes the lines strictly in sequence. Reader notes a mismatch in one flag and goes on
 * with empty or zero values, so parse_block can fill a local block and test the flag once at the
 * end. read_block_file assigns the caller's block only after that test has passed.
 */
#include "common/frame/block_file.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace tav {

namespace {

constexpr char kMagic[] = "TAVRENNA BLOCK 1";
constexpr size_t kMaxFileSize = 64 * 1024;

std::string hex(std::string_view bytes) {
  // An empty text needs a visible mark: words() drops blanks, so without it the line would come
  // back one word short.
  if (bytes.empty()) return "-";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> unhex(std::string_view text) {
  if (text == "-") return std::string();
  // The limit counts decoded bytes: 2048 digits pass, 2050 do not.
  if (text.empty() || text.size() % 2 != 0 || text.size() / 2 > kMaxBlockText) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

std::optional<int> number(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so "12x" converts to 12;
  // comparing `end` with the end of the text is what refuses it.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Walks the lines of a block file in order; any mismatch marks the whole file bad.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }

  // The words of the next line, which must start with `key` and have `count` more words.
  std::vector<std::string_view> line(std::string_view key, size_t count) {
    std::vector<std::string_view> w = words(next_line());
    if (w.size() != count + 1 || w[0] != key) {
      fail();
      // Callers index the result at once, so a bad line still yields enough words. They are empty,
      // which unhex and number both refuse.
      return std::vector<std::string_view>(count + 1);
    }
    return {w.begin() + 1, w.end()};
  }
  int integer(std::string_view key, int lowest, int highest) {
    // The word is a view into the file's text, not into the temporary vector, so it stays valid
    // after the vector is gone.
    auto v = number(line(key, 1)[0], lowest, highest);
    if (!v) fail();
    return v.value_or(0);
  }
  std::string text(std::string_view key, int index) {
    auto w = line(key, 2);
    auto value = unhex(w[1]);
    // With `index` as both bounds the range check becomes an equality test, so a skipped, repeated
    // or swapped entry fails the file.
    if (!number(w[0], index, index) || !value) fail();
    return value.value_or("");
  }
  bool at_end() {
    while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    return pos_ == text_.size();
  }
  std::string_view next_line() {
    const size_t end = std::min(text_.find('\n', pos_), text_.size());
    std::string_view l = text_.substr(pos_, end - pos_);
    // At the end of the text pos_ stays put and further calls return empty lines, which then fail
    // the key test in line().
    pos_ = end < text_.size() ? end + 1 : end;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  bool ok_ = true;
};

template <size_t N>
void read_table(Reader& r, std::string_view key, int highest, std::array<int16_t, N>* table) {
  auto w = r.line(key, N);
  for (size_t i = 0; i < N; ++i) {
    auto v = number(w[i], 0, highest);
    (*table)[i] = static_cast<int16_t>(v.value_or(0));
    if (!v) r.fail();
  }
}

}  // namespace

std::string format_block(const SharedState& block) {
  std::ostringstream out;
  out << kMagic << '\n';
  out << "tone_frequency " << block.tone_frequency << '\n';
  out << "tone_duration " << block.tone_duration << '\n';
  out << "relative_report_type " << block.relative_report_type << '\n';
  out << "frame_chars " << hex(block.frame_chars) << '\n';
  out << "foreground";
  for (int16_t v : block.foreground) out << ' ' << v;
  out << "\nbackground";
  for (int16_t v : block.background) out << ' ' << v;
  out << '\n';
  for (int i = 0; i < kPrinterSetupEntries; ++i)
    out << "printer_setup " << i << ' ' << hex(block.printer_setup[i]) << '\n';
  for (int i = 0; i < kFileNameEntries; ++i)
    out << "file_name " << i << ' ' << hex(block.file_names[i]) << '\n';
  for (int i = 0; i < kOptionEntries; ++i)
    out << "option " << i << ' ' << hex(block.options[i]) << '\n';
  out << "end\n";
  return out.str();
}

std::optional<SharedState> parse_block(std::string_view text) {
  Reader r(text);
  SharedState b;
  if (r.next_line() != kMagic) return std::nullopt;
  b.tone_frequency = static_cast<int16_t>(r.integer("tone_frequency", 37, 32767));
  b.tone_duration = static_cast<int16_t>(r.integer("tone_duration", 0, 32767));
  b.relative_report_type = static_cast<int16_t>(r.integer("relative_report_type", -32768, 32767));
  auto frame = unhex(r.line("frame_chars", 1)[0]);
  if (!frame || frame->size() != 8) return std::nullopt;
  b.frame_chars = *frame;
  read_table(r, "foreground", 31, &b.foreground);
  read_table(r, "background", 7, &b.background);
  for (int i = 0; i < kPrinterSetupEntries; ++i) b.printer_setup[i] = r.text("printer_setup", i);
  for (int i = 0; i < kFileNameEntries; ++i) b.file_names[i] = r.text("file_name", i);
  for (int i = 0; i < kOptionEntries; ++i) b.options[i] = r.text("option", i);
  r.line("end", 0);
  // The flag is read only here, after the closing line; line breaks after "end" are allowed, any
  // other text is not.
  if (!r.ok() || !r.at_end()) return std::nullopt;
  return b;
}

bool write_block_file(const std::string& path, const SharedState& block) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << format_block(block);
  // The stream buffers its output, so a write error may not show until the flush; testing the
  // stream earlier could report success too soon. A failed open also ends here as false.
  out.flush();
  return static_cast<bool>(out);
}

bool read_block_file(const std::string& path, SharedState* block) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One byte more than the limit is asked for, to tell a full file from an oversized one: 65536
  // bytes pass, while a longer file gives 65537 and is refused without being read to its end.
  std::string text(kMaxFileSize + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  const auto got = static_cast<size_t>(in.gcount());
  if (got > kMaxFileSize) return false;
  text.resize(got);
  auto parsed = parse_block(text);
  if (!parsed) return false;
  *block = std::move(*parsed);
  return true;
}

}  // namespace tav
