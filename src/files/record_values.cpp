/*
 * Converts between a configuration record and the parameters' payloads by matching FileItems to
 * ParameterTable by name. Both directions take a parameter's items in file order, so bytes joined
 * by one are split the same way by the other.
 */
#include "files/record_values.h"

#include "files/file_items.h"

namespace kr4 {

ParameterValues ValuesOfRecord(const ConfigurationRecord& record) {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    Bytes payload;
    for (const FileItem& item : FileItems()) {
      if (item.parameter == parameter.name) {
        const Bytes content = item.content(record);
        payload.insert(payload.end(), content.begin(), content.end());
      }
    }
    // For "tempCodes", items holding 132 and 138 give the two-byte payload 132, 138.
    values[IndexOf(parameter)] = std::move(payload);
  }
  return values;
}

std::optional<ConfigurationRecord> RecordOfValues(const ParameterValues& values,
                                                  const Bytes& accessPassword) {
  ConfigurationRecord record;
  record.accessPassword = accessPassword;
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& value = values[IndexOf(parameter)];
    // One unknown or wrongly sized value gives up the whole record, so none is returned half
    // filled.
    if (!value || !HasSizeOfItsRow(parameter, *value)) {
      return std::nullopt;
    }
    // A text is its one item; a value of bytes gives each of its items a byte in turn.
    std::size_t next = 0;
    for (const FileItem& item : FileItems()) {
      if (item.parameter != parameter.name) {
        continue;
      }
      if (item.form == FileItem::Form::kText) {
        item.set(record, *value);
      } else {
        item.set(record, Bytes{value->at(next++)});
      }
    }
  }
  return record;
}

}  // namespace kr4
