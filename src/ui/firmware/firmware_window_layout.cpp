#include "ui/firmware/firmware_window_layout.h"

#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/keep_on_desktop.h"
#include "ui/common/layout_helpers.h"

namespace kr4 {

namespace {

// A fact the window states, with its caption as the buddy that names it.
QLabel* NewFact(const char* name, const QString& caption, QFormLayout& facts) {
  auto* value = new QLabel(QStringLiteral("–"));
  value->setObjectName(QString::fromLatin1(name));
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* label = new QLabel(caption);
  label->setBuddy(value);
  value->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
  facts.addRow(label, value);
  return value;
}

}  // namespace

FirmwareWindowControls BuildFirmwareWindowLayout(QDialog& dialog) {
  FirmwareWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("Bootloader"));
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  c.Label1 = new QLabel(QStringLiteral("Aktualizacja frimware"));
  c.Label1->setObjectName(QStringLiteral("Label1"));
  QFont heading = c.Label1->font();
  heading.setBold(true);
  c.Label1->setFont(heading);

  c.Button1 = layout::NewButton("Button1", QStringLiteral("Plik"));
  c.ButtonStart = layout::NewButton("ButtonStart", QStringLiteral("START"));
  layout::SetHint(c.ButtonStart, QStringLiteral("Wysyła wybrany obraz oprogramowania do KR-4"));
  c.ButtonStart->setEnabled(false);

  c.LabelNazwaPliku = new QLabel;
  c.LabelNazwaPliku->setObjectName(QStringLiteral("LabelNazwaPliku"));
  c.LabelNazwaPliku->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Keeps the window a sensible width before a file is chosen.
  c.LabelNazwaPliku->setMinimumWidth(c.LabelNazwaPliku->fontMetrics().averageCharWidth() * 36);

  c.BarBoot = new ClampedGauge;
  c.BarBoot->setObjectName(QStringLiteral("BarBoot"));
  c.BarBoot->setRange(0, 100);
  c.BarBoot->setGaugeName(c.Label1->text());
  // Showing the gauge when the transfer starts must not resize the window under the pointer.
  QSizePolicy gaugePolicy = c.BarBoot->sizePolicy();
  gaugePolicy.setRetainSizeWhenHidden(true);
  c.BarBoot->setSizePolicy(gaugePolicy);
  c.BarBoot->hide();

  auto* facts = new QFormLayout;
  // Captions flush left under "Plik", their values in one column, on every style.
  facts->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  facts->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  facts->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  c.LabelRozmiar = NewFact("LabelRozmiar", QStringLiteral("Rozmiar:"), *facts);
  c.LabelWersja = NewFact("LabelWersja", QStringLiteral("Wersja w KR-4:"), *facts);

  auto* grid = new QGridLayout(&dialog);
  grid->addWidget(c.Label1, 0, 0, 1, 3);
  grid->addWidget(c.Button1, 1, 0);
  grid->addWidget(c.LabelNazwaPliku, 1, 1);
  grid->addWidget(c.ButtonStart, 1, 2);
  grid->addLayout(facts, 2, 0, 1, 3);
  grid->addWidget(c.BarBoot, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  // A long path widens the window to the right, past the desktop's edge when it was centred.
  KeepOnDesktop(&dialog);
  return c;
}

}  // namespace kr4
