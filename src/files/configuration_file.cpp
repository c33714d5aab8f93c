#include "files/configuration_file.h"

#include <stdexcept>
#include <string>

#include "files/file_image.h"

namespace kr4 {

namespace {

constexpr std::size_t kReservedZeroTextLength = 5;  // item 19
constexpr std::uint8_t kReservedFiveByte = 0x05;    // items 20 to 22
constexpr std::uint8_t kReservedTwelveByte = 0x0C;  // item 25

class ImageWriter {
 public:
  ImageWriter() : image_(kConfigurationMagic.begin(), kConfigurationMagic.end()) {}

  void Byte(std::uint8_t value) { image_.push_back(value); }

  void Text(const Bytes& text) {
    if (text.size() > kMaxFileTextLength) {
      throw std::length_error("configuration text of " + std::to_string(text.size()) +
                              " bytes does not fit its length byte");
    }
    Byte(static_cast<std::uint8_t>(text.size()));
    image_.insert(image_.end(), text.begin(), text.end());
  }

  void EmptyText() { Byte(0); }

  Bytes Finish() {
    image_.push_back(XorChecksum(image_.begin(), image_.end()));
    return std::move(image_);
  }

 private:
  Bytes image_;
};

// Reads items between the magic and the checksum; once an item does not fit, every
// later read fails too and the record is discarded.
class ItemReader {
 public:
  explicit ItemReader(const Bytes& file) : file_(file), end_(file.size() - 1) {}

  // Every item fitted and every byte before the checksum has been read.
  bool AtChecksum() const { return ok_ && position_ == end_; }

  std::uint8_t Byte() {
    if (!Fits(1)) return 0;
    return file_[position_++];
  }

  Bytes Text() {
    const std::size_t length = Byte();
    if (!Fits(length)) return {};
    Bytes text(file_.begin() + static_cast<std::ptrdiff_t>(position_),
               file_.begin() + static_cast<std::ptrdiff_t>(position_ + length));
    position_ += length;
    return text;
  }

  void SkipText() { Text(); }
  void SkipByte() { Byte(); }

 private:
  bool Fits(std::size_t count) {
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
  writer.Text(record.accessPassword);
  writer.Text(record.simPin);
  writer.Text(record.smsCentre);
  for (const Bytes& telephone : record.telephones) {
    writer.Text(telephone);
  }
  writer.Text(record.supplyLostText);
  writer.Text(record.temperatureHighText);
  writer.Text(record.supplyBackText);
  writer.Text(record.temperatureLowText);
  writer.Text(record.temperatureNormalText);
  writer.EmptyText();
  writer.Text(record.statusQueryWord);
  for (int reserved = 0; reserved < 4; ++reserved) {
    writer.EmptyText();
  }
  writer.Text(Bytes(kReservedZeroTextLength, 0));
  for (int reserved = 0; reserved < 3; ++reserved) {
    writer.Byte(kReservedFiveByte);
  }
  writer.Byte(EncodeSmsLimitByte(record.smsLimit));
  writer.Byte(record.callLimit);
  writer.Byte(kReservedTwelveByte);
  writer.EmptyText();
  writer.Byte(record.tempMinCode);
  writer.Byte(record.tempMaxCode);
  writer.Byte(record.tempCorrectionCode);
  writer.Byte(record.logIntervalMinutes);
  writer.Text(record.batteryChargedText);
  writer.Text(record.batteryDischargedText);
  writer.Byte(record.callOnTemperatureAlarm ? 1 : 0);
  return writer.Finish();
}

std::optional<ConfigurationRecord> DecodeConfigurationFile(const Bytes& file) {
  if (file.size() < kMinimumFileSize) {
    return std::nullopt;
  }
  ItemReader reader(file);
  ConfigurationRecord record;
  record.accessPassword = reader.Text();
  record.simPin = reader.Text();
  record.smsCentre = reader.Text();
  for (Bytes& telephone : record.telephones) {
    telephone = reader.Text();
  }
  record.supplyLostText = reader.Text();
  record.temperatureHighText = reader.Text();
  record.supplyBackText = reader.Text();
  record.temperatureLowText = reader.Text();
  record.temperatureNormalText = reader.Text();
  reader.SkipText();
  record.statusQueryWord = reader.Text();
  for (int reserved = 0; reserved < 5; ++reserved) {
    reader.SkipText();
  }
  for (int reserved = 0; reserved < 3; ++reserved) {
    reader.SkipByte();
  }
  record.smsLimit = DecodeSmsLimitByte(reader.Byte());
  record.callLimit = reader.Byte();
  reader.SkipByte();
  reader.SkipText();
  record.tempMinCode = reader.Byte();
  record.tempMaxCode = reader.Byte();
  record.tempCorrectionCode = reader.Byte();
  record.logIntervalMinutes = reader.Byte();
  record.batteryChargedText = reader.Text();
  record.batteryDischargedText = reader.Text();
  record.callOnTemperatureAlarm = reader.Byte() == 1;
  if (!reader.AtChecksum()) {
    return std::nullopt;
  }
  return record;
}

}  // namespace kr4
