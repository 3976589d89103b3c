/*
 * Converts between the shared state block and the numbered records of the configuration file, and
 * reads and writes those records. The make functions put fields into a freshly filled record; the
 * apply functions test the identifier before they change their target. ConfigFile::read keeps two
 * outcomes apart: an error Status when the host fails, and Ok with an empty optional when the
 * record is not there in full. load_printer_setup relies on this: an error leads to the diskette
 * prompt and another try, an absent or foreign record to a message and no retry.
 */
#include "common/frame/config_file.h"

#include <algorithm>

#include "common/frame/attributes.h"
#include "common/frame/status_line.h"

namespace tav {

namespace {

constexpr int kDisketteColumn = 13;
constexpr int kSetupMessageColumn = 18;

// The file-name entries of the FILES record, in the order of their places.
struct FilesEntry {
  ConfigField field;
  int entry;
};
constexpr FilesEntry kFilesEntries[] = {
    {files_layout::kNameFile, fn::kNameFile},
    {files_layout::kAddressFile, fn::kAddressFile},
    {files_layout::kMiscFile, fn::kMiscFile},
    {files_layout::kAncestorWork, fn::kAncestorWork},
    {files_layout::kDescendantWork, fn::kDescendantWork},
    {files_layout::kPrinterDevice, fn::kPrinterDevice},
};

uint64_t record_offset(int number) {
  // Setup 1 is record 3 and so starts at byte 160. ConfigFile refuses numbers below 1 before
  // calling this, since 0 would wrap to a huge unsigned offset.
  return static_cast<uint64_t>(number - 1) * kConfigRecordLength;
}

}  // namespace

ConfigRecord ConfigRecord::from_bytes(std::string_view bytes) {
  ConfigRecord record;
  record.bytes_.assign(bytes.substr(0, kConfigRecordLength));
  record.bytes_.resize(kConfigRecordLength, ' ');
  return record;
}

void ConfigRecord::put(ConfigField f, std::string_view value) {
  const size_t n = std::min<size_t>(value.size(), static_cast<size_t>(f.width));
  // Exactly n bytes replace n bytes, so the record keeps its length and the later fields their
  // positions.
  bytes_.replace(static_cast<size_t>(f.position - 1), n, value.substr(0, n));
}

std::string cut_at_sequence_end(std::string_view sequence) {
  // Without an end mark find returns npos, and substr then takes the whole sequence.
  return std::string(sequence.substr(0, sequence.find(static_cast<char>(kSequenceEnd))));
}

ConfigRecord make_files_record(const SharedState& block) {
  ConfigRecord record;
  record.put(files_layout::kIdField, files_layout::kId);
  for (const FilesEntry& e : kFilesEntries) record.put(e.field, block.file_names[e.entry]);
  return record;
}

bool apply_files_record(const ConfigRecord& record, SharedState* block) {
  if (!record.has_id(files_layout::kIdField, files_layout::kId)) return false;
  // Names come back at the full width of their place: one of 5 characters returns as 14, with the
  // blanks that filled the record.
  for (const FilesEntry& e : kFilesEntries) block->file_names[e.entry] = record.get(e.field);
  return true;
}

int tone_exponent_of(int frequency) {
  // A frequency between two steps moves up to the next: 600 lies above 511 (h = 9), so it gets h =
  // 10 and reads back as 1023.
  int h = screen_layout::kLowestExponent;
  // 2^h - 1 itself, not the frequency raised to 37: 37 Hz takes exponent 6, not 5.
  while (h < screen_layout::kHighestExponent && (1 << h) - 1 < frequency) ++h;
  return h;
}

int tone_frequency_of(int exponent) {
  return std::max(37, (1 << exponent) - 1);
}

ConfigRecord make_screen_record(const SharedState& block) {
  ConfigRecord record;
  record.put(screen_layout::kIdField, screen_layout::kId);
  std::string attributes;
  for (int s = 0; s < kSlotCount; ++s) {
    attributes.push_back(static_cast<char>(slot_attribute(block, s)));
    // The high byte of the 16-bit value; without it the attributes would stand one byte apart
    // instead of two.
    attributes.push_back('\0');
  }
  record.put(screen_layout::kAttributes, attributes);
  record.put_byte(screen_layout::kToneExponent,
                  static_cast<uint8_t>(tone_exponent_of(block.tone_frequency)));
  record.put_byte(screen_layout::kToneDuration, static_cast<uint8_t>(block.tone_duration));
  return record;
}

bool apply_screen_record(const ConfigRecord& record, SharedState* block) {
  if (!record.has_id(screen_layout::kIdField, screen_layout::kId)) return false;
  const std::string attributes = record.get(screen_layout::kAttributes);
  for (int s = 0; s < kSlotCount; ++s) {
    // A 16-bit value; only its low byte is an attribute.
    const auto a = static_cast<uint8_t>(attributes[2 * s]);
    block->foreground[s] = static_cast<int16_t>(foreground_of(a));
    block->background[s] = static_cast<int16_t>(background_of(a));
  }
  const int h = record.byte(screen_layout::kToneExponent);
  // A tone place left blank holds 32, which is out of range: frequency and duration then both stay
  // as they were, though the colours above have already been taken.
  if (h >= screen_layout::kLowestExponent && h <= screen_layout::kHighestExponent) {
    block->tone_frequency = static_cast<int16_t>(tone_frequency_of(h));
    block->tone_duration = static_cast<int16_t>(record.byte(screen_layout::kToneDuration));
  }
  return true;
}

ConfigRecord make_setup_record(const std::array<std::string, kPrinterSetupEntries>& setup) {
  ConfigRecord record;
  record.put(setup_layout::kIdField, setup_layout::kId);
  // Byte 0 of this entry is the setup number, which is not stored because the record's place
  // implies it; apply_setup_record puts it back. The parameters therefore start at index 1, and a
  // short entry leaves the remaining ones blank.
  const std::string& params = setup[0];
  const ConfigField param_fields[] = {setup_layout::kType, setup_layout::kWidth,
                                      setup_layout::kLength};
  for (int i = 0; i < 3; ++i)
    if (params.size() > static_cast<size_t>(i + 1))
      record.put(param_fields[i], params.substr(i + 1, 1));
  for (int e = 0; e < 5; ++e) {
    const ConfigField f = setup_layout::kEntries[e];
    std::string value = setup[e + 1];
    if (e < setup_layout::kSequenceEntries) {
      value = cut_at_sequence_end(value);  // 255 can never be part of a sequence
      // In a place of 6, a sequence of 4 bytes gets the mark as its fifth, so the blank behind it
      // is not read back as part of the sequence. One that fills its place has no room for a mark
      // and needs none.
      if (value.size() < static_cast<size_t>(f.width))
        value.push_back(static_cast<char>(kSequenceEnd));
    }
    record.put(f, value);
  }
  return record;
}

bool apply_setup_record(const ConfigRecord& record, int n,
                        std::array<std::string, kPrinterSetupEntries>* setup) {
  if (!record.has_id(setup_layout::kIdField, setup_layout::kId)) return false;
  (*setup)[0] = std::string(1, static_cast<char>(n)) + record.get(setup_layout::kType) +
                record.get(setup_layout::kWidth) + record.get(setup_layout::kLength);
  // The first four entries end at their mark; the fifth has none and is taken at its full width,
  // blanks included.
  for (int e = 0; e < 5; ++e) {
    const std::string value = record.get(setup_layout::kEntries[e]);
    (*setup)[e + 1] = e < setup_layout::kSequenceEntries ? cut_at_sequence_end(value) : value;
  }
  return true;
}

ConfigRecord make_other_record(uint8_t date_format) {
  ConfigRecord record('\0');
  record.put(other_layout::kIdField, other_layout::kId);
  record.put_byte(other_layout::kDateFormat, date_format);
  return record;
}

std::optional<uint8_t> other_date_format(const ConfigRecord& record) {
  if (!record.has_id(other_layout::kIdField, other_layout::kId)) return std::nullopt;
  return record.byte(other_layout::kDateFormat);
}

Status ConfigFile::open(Host& host, std::string_view name, OpenMode mode, ConfigFile* out) {
  // The earlier file is dropped first, so a failed open cannot leave `out` working on it.
  out->file_.reset();
  return host.open(name, mode, &out->file_);
}

Status ConfigFile::read(int number, std::optional<ConfigRecord>* out) {
  out->reset();
  if (!file_) return Status::Error(kErrDeviceIo);
  if (number < 1) return Status::Ok();
  char buffer[kConfigRecordLength];
  size_t got = 0;
  if (Status s = file_->read_at(record_offset(number), buffer, sizeof buffer, &got); !s) return s;
  // A last record cut short, say 50 of 80 bytes, is reported as absent; passing it to from_bytes
  // would pad it with blanks and make it look whole.
  if (got == sizeof buffer) *out = ConfigRecord::from_bytes(std::string_view(buffer, got));
  return Status::Ok();
}

Status ConfigFile::write(int number, const ConfigRecord& record) {
  if (!file_ || number < 1) return Status::Error(kErrDeviceIo);
  if (Status s = file_->write_at(record_offset(number), record.bytes().data(), kConfigRecordLength);
      !s)
    return s;
  // The flush decides the result, so an error the host reports only at that point still reaches
  // the caller.
  return file_->flush();
}

Status read_config_record(Host& host, std::string_view name, int number,
                          std::optional<ConfigRecord>* out) {
  out->reset();
  ConfigFile file;
  if (Status s = ConfigFile::open(host, name, OpenMode::kRead, &file); !s) return s;
  return file.read(number, out);
}

Status write_config_record(Host& host, std::string_view name, int number,
                           const ConfigRecord& record) {
  ConfigFile file;
  if (Status s = ConfigFile::open(host, name, OpenMode::kReadWrite, &file); !s) return s;
  return file.write(number, record);
}

bool request_diskette(Context& ctx, std::string_view name) {
  std::string text = "Place diskette with ";
  text.append(name);
  text.append(" in default drive...");
  return !show_message(ctx, kDisketteColumn, text).is_char(keys::kEscape);
}

bool load_printer_setup(Context& ctx, int n) {
  // Setup 10 would address record 12, which belongs to OTHER.
  if (n < 1 || n > kPrinterSetups) return false;
  const std::string& name = ctx.block.file_names[fn::kConfig];
  std::optional<ConfigRecord> record;
  // Each try opens the file anew, so a diskette changed during the prompt is picked up. An absent
  // record returns Ok and ends the loop.
  while (!read_config_record(ctx.host, name, setup_record(n), &record).ok()) {
    if (!request_diskette(ctx, name)) return false;
  }
  if (!record || !apply_setup_record(*record, n, &ctx.block.printer_setup)) {
    show_message(ctx, kSetupMessageColumn,
                 "Table for SETUP " + std::to_string(n) + "  has not been initialized...");
    return false;
  }
  return true;
}

}  // namespace tav
