/*
 * Reads and changes the fixed-width parameter string and moves it to and from its file. Fields are
 * found by position and width in kParamFields, and changes keep the string's length, since the
 * accessors index into it directly. At start-up the option entry comes first, then the file, then
 * the default.
 */
#include "programs/tavcheck/parameters.h"

#include <cstdio>
#include <memory>

#include "common/frame/panels.h"
#include "common/frame/protected_files.h"
#include "common/platform/concat.h"

namespace tav::tavcheck {

namespace {

const ParamField* find_field(std::string_view name) {
  for (const ParamField& f : kParamFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// Larger files are not parameter files; reading stops there.
constexpr size_t kMaxOptFile = 4096;

}  // namespace

Parameters Parameters::from_text(std::string_view s) {
  Parameters p;
  p.text = std::string(s.substr(0, kParameterLength));
  // A string of only 25 characters gets a blank mask, which reads 0 and leaves all options off.
  p.text.resize(kParameterLength, ' ');
  return p;
}

std::string Parameters::field(std::string_view name) const {
  const ParamField* f = find_field(name);
  if (!f) return {};
  return text.substr(size_t(f->position - 1), size_t(f->width));
}

void Parameters::set_field(std::string_view name, std::string_view value) {
  const ParamField* f = find_field(name);
  if (!f) return;
  // Cutting and padding to the field's width keeps later fields in place: "7" for MDIF is stored
  // as "7" and a blank.
  std::string v(value.substr(0, size_t(f->width)));
  v.resize(size_t(f->width), ' ');
  text.replace(size_t(f->position - 1), size_t(f->width), v);
}

int Parameters::number(std::string_view name) const {
  return field_number(field(name));
}

int Parameters::number(const ParamField& f) const {
  return field_number(std::string_view(text).substr(size_t(f.position - 1), size_t(f.width)));
}

void Parameters::toggle(int n) {
  char digits[8];
  // Toggling option 3 in 4095 flips bit 3, worth 8, and gives 4087; a second time restores 4095.
  // Keeping 13 bits limits the result to 8191, which fits the four digits.
  std::snprintf(digits, sizeof digits, "%04d", (mask() ^ (1 << n)) & 0x1FFF);
  set_field("MASK", digits);
}

int option_of_key(int c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c == 'A' || c == 'a') return 10;
  if (c == 'B' || c == 'b') return 11;
  return 0;
}

std::string opt_file_text(const Parameters& p) {
  // A quote inside the string would end the item when it is read back.
  std::string text = p.text;
  for (char& c : text) {
    if (c == '"') c = '\'';
  }
  return concat("\"", kOptIdentifier, "\"\r\n\"", text, "\"\r\n");
}

bool read_two_items(std::string_view text, std::string* first, std::string* second) {
  std::string* items[2] = {first, second};
  size_t i = 0;
  for (std::string* item : items) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size()) return false;
    if (text[i] == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos) end = text.size();
      *item = std::string(text.substr(i + 1, end - i - 1));
      // After a missing closing quote this lies one past the end, so each later access tests i
      // against the size first.
      i = end + 1;
    } else {
      size_t end = text.find_first_of(",\r\n", i);
      if (end == std::string_view::npos) end = text.size();
      *item = std::string(text.substr(i, end - i));
      i = end;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    // One comma is dropped, so two in a row give an empty second item.
    if (i < text.size() && text[i] == ',') ++i;
  }
  return true;
}

OptRead read_opt_file(Context& ctx) {
  OptRead r;
  std::unique_ptr<HostFile> file;
  Status s = ctx.host.open(kOptFile, OpenMode::kRead, &file);
  if (!s.ok()) return {OptRead::Result::kUnreadable, s.number(), 1, {}};
  std::string bytes(kMaxOptFile, '\0');
  size_t got = 0;
  s = file->read_at(0, bytes.data(), bytes.size(), &got);
  if (!s.ok()) return {OptRead::Result::kUnreadable, s.number(), 2, {}};
  bytes.resize(got);
  std::string first, second;
  // An item missing is the "input past end" of a sequential read (62).
  if (!read_two_items(bytes, &first, &second)) return {OptRead::Result::kUnreadable, 62, 2, {}};
  // Compared only once two items were found, so a file with a single item reports error 62, not a
  // foreign file.
  if (first != kOptIdentifier) return {OptRead::Result::kForeign, 0, 0, {}};
  r.parameters = Parameters::from_text(second);
  return r;
}

int write_opt_file(Context& ctx, const Parameters& p) {
  std::unique_ptr<HostFile> file;
  Status s = check_output_file(ctx, kOptFile);
  // The file is opened for writing only if the check before it succeeded.
  if (s.ok()) s = ctx.host.open(kOptFile, OpenMode::kCreate, &file);
  if (!s.ok()) return s.number() ? s.number() : kErrDeviceIo;
  const std::string text = opt_file_text(p);
  s = file->write(text.data(), text.size());
  if (s.ok()) s = file->flush();
  return s.number();
}

Parameters startup_parameters(Context& ctx) {
  const std::string& entry = ctx.block.options[kOptionEntry];
  if (!entry.empty()) return Parameters::from_text(entry);
  // A read failure or foreign file shows no message here; the default is used.
  OptRead r = read_opt_file(ctx);
  if (r.result == OptRead::Result::kOk) return r.parameters;
  return Parameters{};
}

}  // namespace tav::tavcheck
