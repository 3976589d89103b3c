#include "common/report/name_index.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/state_block.h"
#include "common/frame/status_line.h"
#include "common/platform/host.h"

namespace tav {
namespace {

const std::string& file_name(const Context& ctx) {
  return ctx.block.file_names[fn::kNameIndex];
}

IndexLoadResult failed(Context& ctx, int column, const std::string& text) {
  return {IndexLoad::kFailed, show_message(ctx, column, text)};
}

IndexLoadResult invalid(Context& ctx) {
  return failed(ctx, 30, "Invalid INDEX File...");
}

bool same_stamp(const name_index::Header& header, const db::Stamp& stamp) {
  for (size_t i = 0; i < stamp.size(); ++i) {
    if (header.byte_at(name_index::kStamp.offset + static_cast<int>(i)) != stamp[i]) {
      return false;
    }
  }
  return true;
}

// Reads `len` bytes at `offset`; false when the file holds fewer.
bool read_exactly(HostFile& file, long offset, void* buf, size_t len) {
  size_t got = 0;
  return file.read_at(static_cast<uint64_t>(offset), buf, len, &got).ok() && got == len;
}

}  // namespace

IndexLoadResult load_index_sequence(Context& ctx, const db::Stamp& stamp, int highest_id,
                                    IndexSequence* out) {
  std::unique_ptr<HostFile> file;
  if (!ctx.host.exists(file_name(ctx)) ||
      !ctx.host.open(file_name(ctx), OpenMode::kRead, &file).ok()) {
    error_tone(ctx);
    return failed(ctx, 23, "Unable to Open File " + file_name(ctx) + "...");
  }
  // The header record may run into the entries of a short header; past the end of the file
  // it reads as zero bytes. A file that ends before the entry count is no index.
  name_index::Header header;
  size_t got = 0;
  if (!file->read_at(0, header.bytes().data(), header.bytes().size(), &got).ok() ||
      got < static_cast<size_t>(name_index::kFirstEntryOffset)) {
    return invalid(ctx);
  }
  if (header.get(name_index::kLetter) != name_index::kLetterX) return invalid(ctx);
  if (!same_stamp(header, stamp)) return failed(ctx, 25, "Unmatched NAME & INDEX Files...");

  const int length = header.get(name_index::kLength) & name_index::kLengthBits;
  const int count = header.get(name_index::kCount);
  const long first = name_index::entry_offset(length, 1);
  if (first < name_index::kFirstEntryOffset || count < 0) return invalid(ctx);
  if (count < highest_id) {
    error_tone(ctx);
    show_status(ctx, 20, "INDEX File is incomplete...Continue (Y/N)?");
    const Key key = read_one_key(ctx);
    if (!key.is_char('Y') && !key.is_char('y')) return {IndexLoad::kDeclined, key};
  }
  show_status(ctx, 30, "Building INDEX Table");
  std::vector<uint8_t> bytes(2 * static_cast<size_t>(count));
  if (!read_exactly(*file, first, bytes.data(), bytes.size())) return invalid(ctx);
  // A damaged index may name a person twice; the person keeps the first place, so a run or
  // an export takes every person once.
  IndexSequence sequence;
  sequence.reserve(static_cast<size_t>(count));
  std::vector<bool> listed(static_cast<size_t>(std::max(highest_id, 0)) + 1, false);
  for (int i = 0; i < count; ++i) {
    const int16_t id = db::get_i16(bytes, 2 * static_cast<size_t>(i));
    if (id < 1 || id > highest_id || listed[static_cast<size_t>(id)]) continue;
    listed[static_cast<size_t>(id)] = true;
    sequence.push_back(id);
  }
  *out = std::move(sequence);
  return {IndexLoad::kLoaded, Key{}};
}

}  // namespace tav
