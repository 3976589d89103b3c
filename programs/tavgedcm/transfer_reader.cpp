#include "programs/tavgedcm/transfer_reader.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

namespace tav::tavgedcm {
namespace {

// A whole UTF-16 file as UTF-8 (bad sequences are skipped).
std::string utf16_to_utf8(std::string_view bytes, const char* from) {
  iconv_t cd = iconv_open("UTF-8", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::vector<char> src(bytes.begin(), bytes.end());
  char* inp = src.data();
  size_t inleft = src.size();
  std::string out;
  std::array<char, 8192> buf;
  while (inleft > 0) {
    char* outp = buf.data();
    size_t outleft = buf.size();
    const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.append(buf.data(), buf.size() - outleft);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      const size_t skip = inleft >= 2 ? 2 : inleft;
      inp += skip;
      inleft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

Status TransferReader::open(Host& host, std::string_view dos_name) {
  std::unique_ptr<HostFile> file;
  if (Status s = host.open(dos_name, OpenMode::kRead, &file); !s.ok()) return s;
  uint64_t size = 0;
  if (Status s = file->size(&size); !s.ok()) return s;
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    size_t got = 0;
    if (Status s = file->read_at(done, bytes.data() + done, bytes.size() - done, &got); !s.ok()) {
      return s;
    }
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  open_bytes(std::move(bytes));
  return Status::Ok();
}

void TransferReader::open_bytes(std::string bytes) {
  data_ = std::move(bytes);
  prepare();
}

void TransferReader::prepare() {
  bom_ = false;
  start_ = 0;
  if (data_.size() >= 2 && static_cast<uint8_t>(data_[0]) == 0xFF &&
      static_cast<uint8_t>(data_[1]) == 0xFE) {
    data_ = utf16_to_utf8(std::string_view(data_).substr(2), "UTF-16LE");
    bom_ = true;
    charset_ = Charset::kUtf8;
  } else if (data_.size() >= 2 && static_cast<uint8_t>(data_[0]) == 0xFE &&
             static_cast<uint8_t>(data_[1]) == 0xFF) {
    data_ = utf16_to_utf8(std::string_view(data_).substr(2), "UTF-16BE");
    bom_ = true;
    charset_ = Charset::kUtf8;
  } else if (data_.size() >= 3 && data_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    start_ = 3;
    bom_ = true;
    charset_ = Charset::kUtf8;
  }
  rewind();
}

GedLine TransferReader::next() {
  const size_t n = data_.size();
  while (pos_ < n && (data_[pos_] == '\r' || data_[pos_] == '\n')) ++pos_;
  if (pos_ >= n) return end_of_file_line();
  size_t end = pos_;
  while (end < n && data_[end] != '\r' && data_[end] != '\n') ++end;
  std::string_view raw(data_.data() + pos_, end - pos_);
  if (raw.size() > kMaxLineLength) raw = raw.substr(0, kMaxLineLength);
  pos_ = end;
  ++line_number_;
  std::string text = to_cp437(raw, charset_);
  // A NUL would end a text in the suite's records, or stay there unseen: it is a blank.
  if (text.find('\0') != std::string::npos) std::replace(text.begin(), text.end(), '\0', ' ');
  return parse_gedcom_line(std::move(text));
}

}  // namespace tav::tavgedcm
