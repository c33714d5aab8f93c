// Arbitrary bytes as a configuration file: the size test, the magic and checksum test, and the
// loader. A file the loader accepts must survive saving and loading again unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "files/configuration_file.h"
#include "files/file_image.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!kr4::FileSizeAcceptable(size)) {
    return 0;  // refused before it is read
  }
  const kr4::Bytes file(data, data + size);

  const kr4::FileCheck check = kr4::CheckFileImage(file, kr4::kConfigurationMagic);
  FUZZ_CHECK(check.formatOk == (file[0] == 'k' && file[1] == 'c' && file[2] == 'f'));
  std::uint8_t xorOfAll = 0;
  for (const std::uint8_t byte : file) {
    xorOfAll ^= byte;
  }
  FUZZ_CHECK(check.checksumOk == (xorOfAll == 0));

  const std::optional<kr4::ConfigurationRecord> record = kr4::DecodeConfigurationFile(file);
  if (!record) {
    return 0;
  }
  const kr4::Bytes saved = kr4::EncodeConfigurationFile(*record);
  FUZZ_CHECK(kr4::FileSizeAcceptable(saved.size()));
  FUZZ_CHECK(kr4::CheckFileImage(saved, kr4::kConfigurationMagic).Passed());
  FUZZ_CHECK(kr4::DecodeConfigurationFile(saved) == record);
  return 0;
}
