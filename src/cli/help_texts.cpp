/*
 * Builds the Polish help of kr4ctl, one text for the whole program and one for each command.
 * Shared blocks for common options, questions and exit codes are kept once as constants and
 * appended to the texts that need them. The number of parameters and the list of setting names
 * come from the tables the program itself uses, while everything else is fixed text. A change in a
 * command's behaviour therefore has to be carried into its wording here by hand.
 */
#include "cli/help_texts.h"

#include "cli/parameter_names.h"
#include "config/parameter_table.h"

namespace kr4 {

namespace {

// "20 parametrów": the table says how many.
std::string Parameters() { return std::to_string(ParameterTable().size()) + " parametrów"; }

// The neighbouring literals are joined by the compiler with nothing between them, so each line
// needs its own \\n. Option names start after 2 spaces and descriptions after 21, and continuation
// lines repeat the 21 spaces. The limits of --jobs are plain text here and not taken from a
// constant, so they must be edited together with the code that enforces them.
const char* const kCommonOptions =
    "Wspólne opcje:\n"
    "  --port NAZWA       port szeregowy KR-4; można podać wiele razy (wiele sterowników\n"
    "                     naraz, każdy osobno)\n"
    "  --sites PLIK.csv   jeden wiersz na sterownik: kolumna port i kolumny parametrów,\n"
    "                     które zastępują dla niego wartości z pliku (np. tel1, sms-centre,\n"
    "                     pin)\n"
    "  --code-file PLIK   kod dostępu KR-4 z pliku (pierwszy wiersz)\n"
    "  --json             jeden obiekt JSON na sterownik na standardowym wyjściu; liczby\n"
    "                     jako liczby (napięcia w V, temperatura w °C, liczniki, sygnał:\n"
    "                     null bez odczytu)\n"
    "  --jobs N           najwyżej N sterowników naraz (domyślnie 8, od 1 do 64)\n"
    "  --trace PLIK       zapis ruchu na łączu (PIN i kody zamaskowane)\n"
    "  -h, --help         ten opis\n"
    "Kod dostępu: z --code-file, ze zmiennej KR4_CODE albo, na terminalu, z pytania bez\n"
    "echa. Kodu nie podaje się jako argumentu: widziałby go każdy na liście procesów.\n"
    "W nazwach plików {port} zastępuje nazwa portu.\n"
    "Ctrl-C lub SIGTERM zatrzymuje pracę między dwiema wymianami z KR-4: raport podaje dla\n"
    "każdego sterownika, dokąd doszła praca (które parametry zapisano), ślad --trace zostaje.\n"
    "Praca dla sterownika trwająca dłużej niż najdłuższy możliwy czas polecenia jest\n"
    "zatrzymywana i zgłaszana. Przy wielu sterownikach write na terminalu najpierw odczytuje\n"
    "wszystkie i pokazuje różnice, potem pyta raz.\n";

// Has to agree with AsksFirst and with the refusal in ControllerJob::Prepare: a command that gains
// a question must be added to this list as well, or its users will not learn that a script needs
// --yes.
const char* const kQuestions =
    "Polecenia write, erase, firmware, password, restart i reset-counters pytają o zgodę na\n"
    "terminalu sterującym (także gdy wejście lub wyjście jest przekierowane); bez terminala\n"
    "(skrypt, cron) wykonują się tylko z --yes, inaczej kończą się kodem 2.\n";

// Mirrors the constants in exit_codes.h and the rule of OverallExitCode for several controllers.
// For example, codes 2 and 2 give 2, but 2 and 0 give 1, because one controller was reached and
// the other was not served.
const char* const kExitCodes =
    "Kody wyjścia: 0 wszystko wykonane; 1 błąd po wysłaniu czegoś do sterownika (może mieć\n"
    "część zmian); 2 nic nie wysłano do żadnego sterownika (błędne wywołanie lub dane, port\n"
    "nie do otwarcia, brak terminala bez --yes); 3 zapis, którego odczyt kontrolny się nie zgadza;\n"
    "4 operator odpowiedział „nie”; 130 przerwano (Ctrl-C, SIGTERM). Przy wielu\n"
    "sterownikach 2 tylko wtedy, gdy nic nie wysłano do żadnego.\n";

std::string WriteHelp() {
  // The first literal is wrapped in std::string because two plain literals cannot be added with +;
  // after that each + has a string on its left. The noun supplied by Parameters() has one fixed
  // form, which suits 20 but not each number: 22 would need \"parametry\".
  std::string text =
      std::string("Użycie: kr4ctl write PLIK.kcf --port NAZWA [--set NAZWA=WARTOŚĆ ...] [--pin-file PLIK] [--dry-run] [--yes]\n")
      + "Zapisuje konfigurację z pliku do KR-4 tak jak okno programu: odczytuje " + Parameters() + ",\n"
      "pokazuje różnice, pyta o zgodę, zapisuje kopię zapasową, wysyła " + Parameters() + "\n"
      "i sprawdza zapis ponownym odczytem.\n"
      "  --set NAZWA=WARTOŚĆ  zmienia parametr z pliku (można powtarzać)\n"
      "  --pin-file PLIK      PIN karty SIM z pliku (pierwszy wiersz) zamiast PIN-u z .kcf\n"
      "  --dry-run            kończy po pokazaniu różnic; nic nie zapisuje\n"
      "  --yes                zapisuje bez pytania (w skrypcie bez terminala konieczne)\n"
      "PIN karty SIM: z pliku .kcf, z --pin-file, ze zmiennej KR4_PIN albo z kolumny pin\n"
      "pliku sterowników – nigdy jako argument (--set pin= jest odrzucane).\n"
      "Nazwy parametrów:\n";
  // The list follows SettingNames(), so a new setting shows up here without an edit to this text.
  for (const SettingName& name : SettingNames()) {
    // The PIN has a settings name but is refused in --set, so listing it here would contradict the
    // paragraph above.
    if (name.name == kSimPinName) {
      continue;
    }
    std::string line = "  " + std::string(name.name);
    // Pads the name with spaces to 24 characters so that the descriptions line up: \"  tel1\" has
    // 6 and gets 18 more. resize also cuts, so with the 2 leading spaces a name must stay under 22
    // characters to remain whole and keep a gap.
    line.resize(24, ' ');
    text += line + SettingDescription(name) + "\n";
  }
  return text;
}

}  // namespace

// Joined from two wrapped literals because the number of parameters falls in the middle of the
// command list. This text carries the question block unconditionally, since it describes the whole
// program. The command list is written out by hand, so a new command needs a line here as well as
// a case in CommandHelp.
std::string ProgramHelp() {
  return std::string(
             "Użycie: kr4ctl POLECENIE [OPCJE]\n"
             "Konfigurator KR-4 z wiersza poleceń: te same operacje co w oknie programu, dla\n"
             "jednego lub wielu sterowników naraz.\n"
             "Polecenia:\n"
             "  ports            lista portów szeregowych\n"
             "  status           jeden odczyt stanu sterownika\n"
             "  watch            stan sterownika na bieżąco i jego zmiany (do --seconds lub Ctrl-C)\n"
             "  read             odczyt ") + Parameters() + " do pliku .kcf (--output)\n" +
         std::string(
             "  write PLIK.kcf   zapis konfiguracji z różnicami, kopią i odczytem kontrolnym\n"
             "  history          pobranie historii do pliku .csv lub .txt (--output)\n"
             "  erase            skasowanie historii (najpierw kopia zapasowa)\n"
             "  clock            ustawienie zegara KR-4 na czas komputera\n"
             "  restart          restart sterownika\n"
             "  reset-counters   wyzerowanie dzisiejszych liczników SMS i połączeń\n"
             "  password         zmiana kodu dostępu\n"
             "  firmware PLIK.kfw aktualizacja oprogramowania\n"
             "  --version        wersja programu\n"
             "Opis polecenia: kr4ctl POLECENIE --help\n") +
         kCommonOptions + kQuestions + kExitCodes;
}

std::string CommandHelp(Command command) {
  std::string text;
  switch (command) {
    // Returns at once instead of going on to the shared ending: this command talks to no
    // controller, so the port, code and trace options, the questions and the controller exit codes
    // would only mislead.
    case Command::kPorts:
      text = "Użycie: kr4ctl ports [--json]\nWypisuje porty szeregowe: nazwę, opis i identyfikator USB\n"
             "(producent:produkt), gdzie system je zna. Port symulatora ma opis „symulator KR-4\n"
             "(nazwa)” (w --json: \"simulated\": true); porty symulatora są czytane tylko z folderu\n"
             "użytkownika o prawach 0700, inny folder jest pomijany z komunikatem.\n";
      return text;
    case Command::kStatus:
      text = "Użycie: kr4ctl status --port NAZWA\nLoguje się i podaje jeden odczyt stanu: wersję oprogramowania,\n"
             "napięcia, temperaturę, stan modemu, sygnał, zdarzenia czekające, wysłane SMS\n"
             "i połączenia.\n";
      break;
    case Command::kWatch:
      // Ctrl-C gives 0 here although the shared block says 130, because RunWatch treats it as the
      // ordinary end of the watch. An interrupt during the steps before the watch begins still
      // follows the general rule. The promise that the file is saved after a lost port rests on
      // the save in RunWatch's PortError handler.
      text = "Użycie: kr4ctl watch --port NAZWA [--seconds N] [--output PLIK.csv] [--json]\n"
             "Loguje się i odpytuje stan co 1,5 s, jak okno programu: wypisuje wiersz na każdy\n"
             "odczyt i wiersz „Zmiana: ...” na każdą zmianę (zasilanie, bateria, stan temperatury,\n"
             "wysłany SMS, połączenie, zdarzenia czekające, etap modemu, sygnał GSM), przy\n"
             "odczycie, który ją pierwszy pokazał. Kończy po N sekundach albo po Ctrl-C (kod 0)\n"
             "i wylogowuje się; utrata portu lub brak odpowiedzi kończy kodem 1.\n"
             "  --seconds N        koniec po N sekundach (bez tej opcji: do Ctrl-C lub SIGTERM)\n"
             "  --output PLIK.csv  wszystkie odczyty w pliku CSV jak „CSV UTF-8” historii\n"
             "                     (zapisywany na końcu, także po Ctrl-C i po utracie portu)\n"
             "  --json             jeden obiekt JSON w wierszu: \"type\": \"status\" lub \"change\"\n"
             "Przechowuje najwyżej dobę odczytów; starsze są pomijane, co podaje raport.\n";
      break;
    case Command::kRead:
      // Parameters() is inserted in mid-sentence, so the line breaks around it are placed by hand
      // for a two-digit number.
      text = "Użycie: kr4ctl read --port NAZWA --output PLIK.kcf\nOdczytuje " + Parameters() +
             " do pliku .kcf, takiego samego jak zapisany z okna\nprogramu po odczycie.\n";
      break;
    case Command::kWrite:
      // Kept in a function of its own because its list of settings is built in a loop and cannot
      // be one literal.
      text = WriteHelp();
      break;
    case Command::kHistory:
      // The file's extension chooses the format, so both forms are described together, along with
      // the rule that an incomplete history leaves no file.
      text = "Użycie: kr4ctl history --port NAZWA --output PLIK.csv|PLIK.txt\nPobiera historię zdarzeń i "
             "temperatury: .csv jak „CSV UTF-8” okna programu,\n.txt jak jego plik tekstowy (Windows-1250). "
             "Gdy historia nie przyjdzie cała,\nnie zapisuje pliku i kończy kodem 1.\n";
      break;
    case Command::kErase:
      // The order told here, history file, then configuration backup, then erasing, is what the
      // operator relies on; if the steps of the command change, this sentence must change with
      // them.
      text = "Użycie: kr4ctl erase --port NAZWA [--yes]\nPobiera całą historię i zapisuje ją w pliku .csv obok "
             "kopii zapasowych (nazwa\nz czasem i portem), zapisuje kopię zapasową konfiguracji i dopiero "
             "wtedy kasuje\nhistorię w KR-4; gdy historia nie przyjdzie cała, nic nie kasuje.\n";
      break;
    case Command::kClock:
      text = "Użycie: kr4ctl clock --port NAZWA\nUstawia zegar KR-4 na czas lokalny komputera.\n";
      break;
    case Command::kRestart:
      text = "Użycie: kr4ctl restart --port NAZWA [--yes]\nRestartuje sterownik.\n";
      break;
    case Command::kResetCounters:
      text = "Użycie: kr4ctl reset-counters --port NAZWA [--yes]\nZeruje dzisiejsze liczniki SMS i połączeń "
             "w KR-4.\n";
      break;
    case Command::kPassword:
      // States the form of the new code that ControllerJob::Prepare enforces through
      // IsValidNewPassword before the port opens, so the two must stay in step.
      text = "Użycie: kr4ctl password --port NAZWA [--new-code-file PLIK] [--yes]\nZmienia kod dostępu KR-4. Nowy kod "
             "(4 cyfry): z --new-code-file, ze zmiennej\nKR4_NEW_CODE albo, na terminalu, z pytania bez echa "
             "(dwa razy).\n";
      break;
    case Command::kFirmware:
      // The paragraph on --bootloader matches Connect, which returns before the login when that
      // option is set; without a login there is no use for an access code.
      text = "Użycie: kr4ctl firmware PLIK.kfw --port NAZWA [--yes] [--bootloader]\nAktualizuje oprogramowanie "
             "KR-4 po zapisaniu kopii zapasowej konfiguracji.\nNIE WYŁĄCZAJ KR-4 Z ZASILANIA w trakcie.\n"
             "--bootloader: KR-4 czeka w programie ładującym (po przerwanej aktualizacji):\n"
             "bez logowania, bez kodu dostępu i bez kopii zapasowej.\n";
      break;
  }
  // text is a std::string, which lets the plain constants be appended with +. The question block
  // is added only for commands that AsksFirst names, and the empty literal keeps both branches of
  // the choice the same kind of pointer. A command without a case above would get the shared
  // blocks alone, with no usage line.
  return text + kCommonOptions + (AsksFirst(command) ? kQuestions : "") + kExitCodes;
}

}  // namespace kr4
