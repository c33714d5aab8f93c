#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QToolButton;
class QWidget;

namespace kr4 {

class ClampedGauge;
class SpinButton;

// The controls of the main window, each named (objectName) as the member. The window owns
// them; behaviour is bound to them elsewhere.
struct MainWindowControls {
  QMenuBar* MainMenu;
  QAction* Odczyt1;               // "Plik" / "Odczyt": load a configuration file
  QAction* Zapis1;                // "Plik" / "Zapis": save a configuration file
  QAction* Porownaj1;             // "Plik" / "Porównaj z plikiem…": the window against a file
  QAction* Kopie1;                // "Plik" / "Kopie zapasowe…": the backups before destructive work
  QAction* Pobierz1;              // "Dane" / "Odczyt": read the configuration from the controller
  QAction* Zapisz1;               // "Dane" / "Zapisz": write the configuration to the controller
  QAction* Sprawdzaj1;            // "Dane" / "Sprawdzaj zapis": read a write back (checkable)
  QAction* Oprogramie1;           // "Info" / "O programie"
  QAction* DziennikTransmisji1;   // "Info" / "Dziennik transmisji": every frame on the line
  QAction* RaportDiagnostyczny1;  // "Info" / "Zapisz raport diagnostyczny…": a file for support
  QAction* StanNaZywo1;           // "Info" / "Stan na żywo": the session's status over time
  QAction* Instrukcja1;           // "Pomoc" / "Instrukcja obsługi" (F1): the operator's guide
  QMenu* MenuPlik;                // "Plik": the last configuration files follow its items

  // Connection panel across the top.
  QFrame* PanelKomunikacji;
  QPushButton* ButtonCOM;
  QComboBox* ComCombo;
  QLabel* Label_haslo;
  QLineEdit* Edit_haslo;
  QPushButton* Button_polacz;
  QPushButton* Button_rozlacz;
  QLineEdit* Edit_status;
  QLineEdit* Edit_logon;
  QToolButton* Icon_get;
  QToolButton* Icon_put;

  // "Opcje KR-4": device commands, SIM and telephone numbers.
  QGroupBox* GroupBox3;
  QPushButton* Button_zmiana_hasla;
  QPushButton* ButtonRestart;
  QPushButton* ButtonResetlimit;
  QPushButton* ButtonCzas;
  QPushButton* ButtonFirmware;
  QPushButton* ButtonKasuj;
  QComboBox* Combo_operator;
  QLineEdit* Edit_operator;
  QLineEdit* Edit_pin;
  QLineEdit* Edit_Tel1;
  QLineEdit* Edit_Tel2;
  QLineEdit* Edit_Tel3;
  QLineEdit* Edit_Tel4;

  // "Ustawienia SMS": alarm texts, status query word, daily limits and their counters.
  QGroupBox* GroupBox1;
  QLineEdit* Edit_IN1N;
  QLineEdit* Edit_IN1A;
  QLineEdit* Edit_IN2N;
  QLineEdit* Edit_IN2A;
  QLineEdit* Edit_IN3A;
  QLineEdit* Edit_IN4N;
  QLineEdit* Edit_IN4A;
  QLineEdit* Edit_Out2zal;
  QLabel* LabelSMS;
  QLineEdit* Edit_LimitSMS;
  QCheckBox* BoxFiltrSMS;
  QLabel* LabelVoice;
  QLineEdit* Edit_LimitVoice;
  QCheckBox* VoiceBox;

  // "Ustawienia temperatury": live temperature, thresholds, correction, log interval.
  QGroupBox* GroupBox4;
  QLineEdit* Temp;
  QLineEdit* TempMin;
  SpinButton* SpinButton3;
  QLineEdit* TempMax;
  SpinButton* SpinButton2;
  QLineEdit* TempKorekta;
  SpinButton* SpinButton1;
  QLineEdit* TempZapisz;
  SpinButton* SpinButton4;

  // "Stan KR-4": live status.
  QGroupBox* GroupBox7;
  QLineEdit* AC230;
  QLineEdit* Udc;
  ClampedGauge* BarRSSI;
  QLabel* LabelZd;
  QLabel* TextWersja;
  QStatusBar* StatusBar;
  QLabel* StatusPanel;  // panel 0 of StatusBar: the GSM modem stage
  QPushButton* ButtonStanNaZywo;  // "Stan na żywo": the session's status over time

  // "Historia temperatury".
  QGroupBox* GroupBox2;
  QTextEdit* trm;
  QPushButton* ButtonPobierz;
  QPushButton* ButtonSTOP;
  ClampedGauge* TempBar;
  QPushButton* ButtonZapisz;
  QPushButton* Button1;  // "Drukuj"

  QPushButton* ButtonWykres;   // the temperature chart
  QPushButton* ButtonPodglad;  // the print preview

  // Progress of a configuration transfer, across the bottom, hidden until one runs.
  QWidget* Panel_bar;
  ClampedGauge* Bar;
  QLabel* Label_Bar;
};

// Fills the window with its menu and controls in their start state, sizes it to its content
// and centres it on the desktop.
MainWindowControls BuildMainWindowLayout(QMainWindow& window);

}  // namespace kr4
