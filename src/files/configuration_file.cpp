#include "files/configuration_file.h"

#include <stdexcept>
#include <string>

#include "files/file_image.h"
#include "files/file_items.h"

namespace kr4 {

namespace {

class ImageWriter {
 public:
  // The image starts with the magic, so the checksum made in Finish covers it too.
  ImageWriter() : image_(kConfigurationMagic.begin(), kConfigurationMagic.end()) {}

  void Byte(std::uint8_t value) { image_.push_back(value); }

  void Text(const Bytes& text) {
    // Throws instead of cutting the text: a length byte that disagreed with the bytes after it
    // would shift the items that follow.
    if (text.size() > kMaxFileTextLength) {
      throw std::length_error("configuration text of " + std::to_string(text.size()) +
                              " bytes does not fit its length byte");
    }
    // The PIN text "1234" becomes 04 31 32 33 34.
    Byte(static_cast<std::uint8_t>(text.size()));
    image_.insert(image_.end(), text.begin(), text.end());
  }

  Bytes Finish() {
    // The checksum is computed before push_back adds it, so it does not include itself.
    image_.push_back(XorChecksum(image_.begin(), image_.end()));
    // Moves the image out, so Finish must be the last call on a writer.
    return std::move(image_);
  }

 private:
  Bytes image_;
};

// Reads items between the magic and the checksum; once an item does not fit, every
// later read fails too and the record is discarded.
class ItemReader {
 public:
  // Needs a file that holds at least the magic and a checksum; otherwise end_ would wrap or lie
  // before position_. DecodeConfigurationFile tests the size first. The file is held by reference
  // and must outlive the reader.
  explicit ItemReader(const Bytes& file) : file_(file), end_(file.size() - 1) {}

  // Every item fitted and every byte before the checksum has been read.
  bool AtChecksum() const { return ok_ && position_ == end_; }

  // What an item of this form holds: a text's bytes, or its one byte.
  Bytes Item(FileItem::Form form) {
    switch (form) {
      case FileItem::Form::kText:
        return Text();
      case FileItem::Form::kByte:
        return {Byte()};
      case FileItem::Form::kFlag:
        return {static_cast<std::uint8_t>(Byte() == 1 ? 1 : 0)};
    }
    return {};
  }

 private:
  std::uint8_t Byte() {
    if (!Fits(1)) return 0;
    return file_[position_++];
  }

  Bytes Text() {
    // If the length byte itself is missing, Byte gives 0 and clears ok_, so the next Fits fails
    // even for a length of 0.
    const std::size_t length = Byte();
    if (!Fits(length)) return {};
    Bytes text(file_.begin() + static_cast<std::ptrdiff_t>(position_),
               file_.begin() + static_cast<std::ptrdiff_t>(position_ + length));
    position_ += length;
    return text;
  }

  bool Fits(std::size_t count) {
    // position_ never passes end_, so the subtraction cannot wrap. Since ok_ is part of its own
    // new value, a later item that would fit cannot set it back to true.
    ok_ = ok_ && count <= end_ - position_;
    return ok_;
  }

  const Bytes& file_;
  std::size_t end_;  // index of the checksum
  std::size_t position_ = kConfigurationMagic.size();
  bool ok_ = true;
};

}  // namespace

Bytes EncodeConfigurationFile(const ConfigurationRecord& record) {
  ImageWriter writer;
  for (const FileItem& item : FileItems()) {
    const Bytes content = item.content(record);
    if (item.form == FileItem::Form::kText) {
      writer.Text(content);
    } else {
      writer.Byte(content[0]);
    }
  }
  return writer.Finish();
}

std::optional<ConfigurationRecord> DecodeConfigurationFile(const Bytes& file) {
  if (file.size() < kMinimumFileSize) {
    return std::nullopt;
  }
  ItemReader reader(file);
  ConfigurationRecord record;
  for (const FileItem& item : FileItems()) {
    const Bytes content = reader.Item(item.form);
    if (item.set != nullptr) {
      item.set(record, content);
    }
  }
  if (!reader.AtChecksum()) {
    return std::nullopt;
  }
  return record;
}

const std::size_t kEmptyConfigurationFileSize = EncodeConfigurationFile(ConfigurationRecord{}).size();

}  // namespace kr4
