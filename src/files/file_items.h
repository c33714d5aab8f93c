#pragma once

#include <span>
#include <string_view>

#include "common/bytes.h"
#include "files/configuration_file.h"

namespace kr4 {

// One item of a configuration file in its place: what the record keeps in it, and the
// parameter whose value it holds or a part of it (the two thresholds are two items).
struct FileItem {
  enum class Form {
    kText,  // a length byte, then the text
    kByte,  // one byte
    kFlag,  // one byte, 1 ticked; any other byte in a file reads as 0
  };
  std::string_view parameter;  // its row's name; empty for the access code and a reserved item
  Form form;
  // What the item holds of the record: a text's bytes, or one byte. A parameter's write
  // payload is what its items hold, in file order.
  Bytes (*content)(const ConfigurationRecord& record);
  // Puts what the item holds into the record; nothing for a reserved item, which is written
  // as it always is and passed over when read.
  void (*set)(ConfigurationRecord& record, const Bytes& content);
};

// Every item of a configuration file in file order, between the magic and the checksum.
std::span<const FileItem> FileItems();

}  // namespace kr4
