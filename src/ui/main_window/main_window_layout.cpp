#include "ui/main_window/main_window_layout.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/access_code.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/desktop_placement.h"
#include "platform/widgets/field_filter.h"
#include "platform/widgets/fitting_scroll_area.h"
#include "platform/widgets/keep_on_desktop.h"
#include "platform/widgets/widget_events.h"
#include "settings.h"
#include "ui/common/layout_helpers.h"
#include "ui/common/field_colours.h"
#include "ui/main_window/main_window_groups.h"
#include "ui/main_window/main_window_keyboard.h"
#include "version.h"

namespace kr4 {

namespace {

using layout::FitEditTo;
using layout::NewButton;
using layout::NewEdit;

// The & before a letter makes it the item's mnemonic; it is not shown as a character.
QAction* NewMenuItem(QMenu* menu, const char* name, const QString& text, bool enabled) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(enabled);
  return action;
}

void BuildMenu(QMainWindow& window, MainWindowControls& c) {
  c.MainMenu = window.menuBar();
  c.MainMenu->setObjectName(QStringLiteral("MainMenu"));
  QMenu* file = c.MainMenu->addMenu(QStringLiteral("&Plik"));
  file->setObjectName(QStringLiteral("MenuPlik"));
  c.MenuPlik = file;
  c.Odczyt1 = NewMenuItem(file, "Odczyt1", QStringLiteral("&Odczyt"), true);
  c.Odczyt1->setShortcut(QKeySequence::Open);
  c.Zapis1 = NewMenuItem(file, "Zapis1", QStringLiteral("&Zapis"), true);
  c.Zapis1->setShortcut(QKeySequence::Save);
  c.Porownaj1 = NewMenuItem(file, "Porownaj1", QStringLiteral("&Porównaj z plikiem…"), true);
  c.Kopie1 = NewMenuItem(file, "Kopie1", QStringLiteral("&Kopie zapasowe…"), true);
  QMenu* data = c.MainMenu->addMenu(QStringLiteral("&Dane"));
  c.Pobierz1 = NewMenuItem(data, "Pobierz1", QStringLiteral("&Odczyt"), false);
  c.Zapisz1 = NewMenuItem(data, "Zapisz1", QStringLiteral("&Zapisz"), false);
  c.Sprawdzaj1 = NewMenuItem(data, "Sprawdzaj1", QStringLiteral("&Sprawdzaj zapis"), true);
  c.Sprawdzaj1->setCheckable(true);
  QMenu* info = c.MainMenu->addMenu(QStringLiteral("&Info"));
  c.Oprogramie1 = NewMenuItem(info, "Oprogramie1", QStringLiteral("&O programie"), true);
  c.DziennikTransmisji1 =
      NewMenuItem(info, "DziennikTransmisji1", QStringLiteral("&Dziennik transmisji"), true);
  c.RaportDiagnostyczny1 =
      NewMenuItem(info, "RaportDiagnostyczny1", QStringLiteral("Zapisz &raport diagnostyczny…"), true);
  c.StanNaZywo1 = NewMenuItem(info, "StanNaZywo1", QStringLiteral("&Stan na żywo"), true);
  QMenu* help = c.MainMenu->addMenu(QStringLiteral("P&omoc"));
  c.Instrukcja1 = NewMenuItem(help, "Instrukcja1", QStringLiteral("&Instrukcja obsługi"), true);
  c.Instrukcja1->setShortcut(QKeySequence::HelpContents);
}

QLineEdit* NewStateEdit(const char* name, const QString& text, const QString& spokenName,
                        std::initializer_list<QString> allTexts) {
  QLineEdit* edit = layout::NewReadOnlyEdit(name, text);
  edit->setAlignment(Qt::AlignCenter);
  edit->setAccessibleName(spokenName);
  SetBackground(edit, field_colour::kRed);
  QString widest;
  for (const QString& candidate : allTexts) {
    if (edit->fontMetrics().horizontalAdvance(candidate) > edit->fontMetrics().horizontalAdvance(widest)) {
      widest = candidate;
    }
  }
  FitEditTo(edit, QStringLiteral("  %1  ").arg(widest));
  return edit;
}

QToolButton* NewPictureButton(const char* name, QStyle::StandardPixmap picture, const QString& hint) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(button->style()->standardIcon(picture, nullptr, button));
  const int side = button->fontMetrics().height() + 6;
  button->setIconSize({side, side});
  layout::SetHintAndSpokenName(button, hint);
  button->setEnabled(false);
  return button;
}

// A read's or a write's progress: in the connection bar beside the arrows that start them,
// where the operator looks, and never scrolled away. Its room stays kept while it is hidden,
// so that nothing in the bar moves when a transfer starts.
QWidget* BuildProgressPanel(MainWindowControls& c) {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel_bar"));
  c.Panel_bar = panel;

  // Room for the longest caption a transfer writes, as the label itself measures it.
  c.Label_Bar = new QLabel(QStringLiteral("Wysyłam konfiguracje do nadajnika"));
  c.Label_Bar->setMinimumWidth(c.Label_Bar->sizeHint().width());
  c.Label_Bar->setText(QStringLiteral("Pobieram konfiguracje"));
  c.Label_Bar->setObjectName(QStringLiteral("Label_Bar"));
  c.Bar = new ClampedGauge;
  c.Bar->setObjectName(QStringLiteral("Bar"));
  c.Bar->setRange(0, 100);
  c.Bar->setGaugeName(c.Label_Bar->text());

  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  column->addWidget(c.Label_Bar);
  column->addWidget(c.Bar);
  QSizePolicy policy = panel->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  panel->setSizePolicy(policy);
  panel->hide();
  return panel;
}

QFrame* BuildConnectionPanel(MainWindowControls& c) {
  auto* panel = new QFrame;
  panel->setObjectName(QStringLiteral("PanelKomunikacji"));
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  c.PanelKomunikacji = panel;

  c.ButtonCOM = NewButton("ButtonCOM", QStringLiteral("COM ?"));
  c.ComCombo = new QComboBox;
  c.ComCombo->setObjectName(QStringLiteral("ComCombo"));
  c.ComCombo->setAccessibleName(QStringLiteral("Port COM"));
  // Room for device paths such as /dev/ttyUSB0 as well as COM12.
  c.ComCombo->setMinimumContentsLength(12);
  c.ComCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  c.Edit_haslo = NewEdit("Edit_haslo", QString::fromUtf8(settings::kDefaultAccessCode));
  new FieldFilter(c.Edit_haslo, kAccessCodeTyping.filter, kAccessCodeTyping.maxLength);
  c.Edit_haslo->setEchoMode(QLineEdit::Password);
  layout::SetHint(c.Edit_haslo, QStringLiteral("Hasło dostępu (4 cyfry)"));
  layout::FitPasswordEdit(c.Edit_haslo, kAccessCodeTyping.maxLength);
  c.Label_haslo = layout::NewFieldLabel(QStringLiteral("HASŁO"), c.Edit_haslo);
  c.Label_haslo->setObjectName(QStringLiteral("Label_haslo"));

  c.Button_polacz = NewButton("Button_polacz", QStringLiteral("POŁĄCZ"));
  layout::SetHint(c.Button_polacz, QStringLiteral("Połącz do sterownika KERT"));
  c.Button_polacz->setEnabled(false);
  c.Button_rozlacz = NewButton("Button_rozlacz", QStringLiteral("ROZŁĄCZ"));
  layout::SetHint(c.Button_rozlacz, QStringLiteral("Rozłącz od sterownika  KERT"));
  c.Button_rozlacz->setEnabled(false);

  c.Edit_status = NewStateEdit("Edit_status", QStringLiteral("ROZŁĄCZONY"), QStringLiteral("Stan połączenia"),
                               {QStringLiteral("ROZŁĄCZONY"), QStringLiteral("POŁĄCZONY")});
  c.Edit_logon = NewStateEdit("Edit_logon", QStringLiteral("WYLOGOWANY"), QStringLiteral("Stan logowania"),
                              {QStringLiteral("WYLOGOWANY"), QStringLiteral("ZALOGOWANY")});

  c.Icon_get =
      NewPictureButton("Icon_get", QStyle::SP_ArrowDown, QStringLiteral("Odczytaj konfiguracje z KERT"));
  c.Icon_put =
      NewPictureButton("Icon_put", QStyle::SP_ArrowUp, QStringLiteral("Zapisz konfiguracje do KERT"));

  auto* row = new QHBoxLayout(panel);
  // Little room above and below: the bar is one row of controls, the progress two lines.
  const QMargins margins = row->contentsMargins();
  row->setContentsMargins(margins.left(), margins.top() / 2, margins.right(), margins.bottom() / 2);
  row->addWidget(c.ButtonCOM);
  row->addWidget(c.ComCombo);
  row->addSpacing(panel->fontMetrics().averageCharWidth() * 2);
  row->addWidget(c.Label_haslo);
  row->addWidget(c.Edit_haslo);
  row->addWidget(c.Button_polacz);
  row->addWidget(c.Button_rozlacz);
  row->addWidget(c.Edit_status);
  row->addWidget(c.Edit_logon);
  row->addSpacing(panel->fontMetrics().averageCharWidth() * 2);
  row->addStretch(1);
  row->addWidget(BuildProgressPanel(c));
  row->addWidget(c.Icon_get);
  row->addWidget(c.Icon_put);
  return panel;
}

// The size Qt gives a new window: its size hint, within two thirds of the screen, never less
// than its content needs; but the content needs no more than the desktop has room for with
// the window's frame, and scrolls beyond that. The frame is centred, so the title bar stays
// on the desktop. Once shown, the window keeps its real frame on the desktop, also where a
// place remembered from an earlier run would put it off.
void FitOnDesktop(QMainWindow& window, FittingScrollArea& scroll) {
  window.ensurePolished();
  const QRect desktop = window.screen()->availableGeometry();
  const QMargins frame = ExpectedFrame(window);
  // The status line is filled later, but takes its room from the content as the menu does.
  window.statusBar();
  const auto giveRoom = [&window, &scroll](const QSize& room) {
    scroll.setLargestMinimumSize(room - (window.sizeHint() - scroll.sizeHint()));
  };
  giveRoom(desktop.size().shrunkBy(frame));
  window.adjustSize();
  QRect framed(QPoint(), window.size().grownBy(frame));
  framed.moveCenter(desktop.center());
  // Placed by the window itself, inside its frame: on X11, a position given for the frame
  // before the window is first shown is taken as the window's own, which put the title bar
  // above the top of the screen.
  window.setGeometry(QRect(framed.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
  KeepOnDesktop(&window, giveRoom);
}

}  // namespace

MainWindowControls BuildMainWindowLayout(QMainWindow& window) {
  MainWindowControls c{};
  window.setWindowTitle(QStringLiteral("Konfigurator KR-4 v ") + QString::fromLatin1(version::kVersion));
  BuildMenu(window, c);

  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->addWidget(BuildConnectionPanel(c), 0, 0, 1, 3);
  grid->addWidget(main_window::BuildOptionsGroup(c), 1, 0);
  grid->addWidget(main_window::BuildSmsGroup(c), 1, 1);
  auto* rightColumn = new QVBoxLayout;
  rightColumn->addWidget(main_window::BuildTemperatureGroup(c));
  rightColumn->addWidget(main_window::BuildStatusGroup(c));
  grid->addLayout(rightColumn, 1, 2);
  grid->addWidget(main_window::BuildHistoryGroup(c), 2, 0, 1, 3);
  grid->setRowStretch(2, 1);
  auto* scroll = new FittingScrollArea(content);
  window.setCentralWidget(scroll);
  // A transfer's progress must be seen, also where the desktop is too small for the window.
  QWidget* progress = c.Panel_bar;
  OnShown(progress, [scroll, progress] { scroll->ensureWidgetVisible(progress, 0, 0); });

  main_window::BindKeyboard(window, c);
  FitOnDesktop(window, *scroll);
  return c;
}

}  // namespace kr4
