/*
 * Builds one in-memory configuration record for tests, with its texts held as Windows-1250 bytes
 * and its numbers as plain values.
 */
#pragma once

#include "files/configuration_file.h"
#include "text/cp1250.h"

namespace kr4 {

// Every item of a configuration file set, each text different, Polish letters in the alarm texts.
inline ConfigurationRecord FullConfigurationRecord() {
  // The literals are UTF-8; value() throws if one has a character that Windows-1250 lacks, so a
  // bad literal fails here.
  const auto text = [](const char* utf8) { return Utf8ToCp1250(utf8).value(); };
  ConfigurationRecord record;
  record.accessPassword = text("5816");
  record.simPin = text("1234");
  record.smsCentre = text("+48601000310");
  // The numbers differ in length and prefix: twelve characters, nine without a plus, and eleven in
  // the last.
  record.telephones = {text("+48600100200"), text("+48600100201"), text("600100202"), text("+4860010020")};
  record.supplyLostText = text("Brak zasilania 230V");
  record.temperatureHighText = text("Wysoka temperatura – żółć");
  record.supplyBackText = text("Powrót zasilania");
  record.temperatureLowText = text("Niska temperatura ŹŻĆ");
  record.temperatureNormalText = text("Temperatura w normie ąęśń");
  record.statusQueryWord = text("STAN");
  record.smsLimit = {12, true};
  record.callLimit = 255;
  record.tempMinCode = 120;
  record.tempMaxCode = 140;
  record.tempCorrectionCode = 130;
  record.logIntervalMinutes = 60;
  record.batteryChargedText = text("Bateria naładowana ŁÓ");
  record.batteryDischargedText = text("Bateria rozładowana");
  record.callOnTemperatureAlarm = true;
  return record;
}

}  // namespace kr4
