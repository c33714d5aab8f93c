/*
 * Builds the widgets of the About dialog and hands them back as plain pointers for the caller to
 * connect. The picture is painted in code at the dialog's pixel ratio, so no image file is loaded.
 * The widgets are made without a parent and pass to the dialog through its layouts, so the
 * pointers hold only as long as the dialog lives.
 */
#include "ui/main_window/about_window_layout.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/clickable_label.h"
#include "platform/widgets/text_colour.h"
#include "settings.h"
#include "version.h"

namespace kr4 {

namespace {

constexpr QSize kPictureSize{130, 90};
constexpr int kWebAddressPixelSize = 13;

// A KR-4 controller box: grey case with its name plate, status lamps and the GSM antenna.
QPixmap DrawControllerPicture(qreal devicePixelRatio) {
  // The pixmap is sized in device pixels, while the drawing below keeps to 130 x 90 logical units:
  // at a ratio of 1.5 it holds 195 x 135 pixels. The ratio has to be set before the painter opens,
  // or the drawing would fill only the top left part.
  QPixmap picture(kPictureSize * devicePixelRatio);
  picture.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap's content is undefined until it is filled.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  // Antenna.
  painter.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(100, 28), QPointF(108, 6));
  // Case.
  const QRectF body(14, 26, 102, 56);
  painter.setPen(QPen(QColor(70, 70, 70), 1.5));
  painter.setBrush(QColor(214, 218, 224));
  painter.drawRoundedRect(body, 6, 6);
  // Name plate.
  const QRectF plate(22, 34, 62, 26);
  painter.setBrush(QColor(32, 52, 96));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(plate, 3, 3);
  QFont font = painter.font();
  font.setPixelSize(16);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(plate, Qt::AlignCenter, QStringLiteral("KR-4"));
  // Status lamps: power, GSM, alarm.
  const QColor lamps[] = {QColor(0, 190, 0), QColor(255, 190, 0), QColor(220, 0, 0)};
  // The lamps' centres lie at y = 38, 49 and 60, to the right of the name plate, which ends at x =
  // 84.
  for (int i = 0; i < 3; ++i) {
    painter.setBrush(lamps[i]);
    painter.setPen(QPen(QColor(40, 40, 40), 0.8));
    painter.drawEllipse(QPointF(96, 38 + i * 11), 3.5, 3.5);
  }
  // Terminal strip along the bottom edge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 120, 60));
  // Six terminals, 8 wide at a step of 12, run from x = 24 to 92, inside the case's 14 to 116.
  for (int i = 0; i < 6; ++i) {
    painter.drawRect(QRectF(24 + i * 12, 66, 8, 10));
  }
  return picture;
}

}  // namespace

AboutWindowControls BuildAboutWindowLayout(QDialog& dialog) {
  AboutWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("O programie"));
  // CustomizeWindowHint drops the default title bar buttons, so just those listed here appear.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  c.Panel1 = new QFrame;
  c.Panel1->setObjectName(QStringLiteral("Panel1"));
  c.Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  c.Image1 = new QLabel;
  c.Image1->setObjectName(QStringLiteral("Image1"));
  c.Image1->setPixmap(DrawControllerPicture(dialog.devicePixelRatioF()));
  c.Image1->setFixedSize(kPictureSize);
  c.Image1->setAccessibleName(QStringLiteral("Sterownik KR-4"));
  auto* pictureBox = new QVBoxLayout(c.Panel1);
  pictureBox->setContentsMargins(1, 1, 1, 1);
  pictureBox->addWidget(c.Image1);

  // The program's one version, as the title and --version give it.
  c.Label2 = new QLabel(QStringLiteral("Konfigurator KR-4 v") + QString::fromLatin1(version::kVersion));
  c.Label2->setObjectName(QStringLiteral("Label2"));

  c.Label1 = new ClickableLabel(QString::fromUtf8(settings::kMakerWebAddress));
  c.Label1->setObjectName(QStringLiteral("Label1"));
  // Starts from the label's own font, so only the size and the underline differ from the other
  // text.
  QFont linkFont = c.Label1->font();
  linkFont.setPixelSize(kWebAddressPixelSize);
  linkFont.setUnderline(true);
  c.Label1->setFont(linkFont);
  SetTextColour(c.Label1, QColor(0, 0, 255));

  c.Button1 = new QPushButton(QStringLiteral("OK"));
  c.Button1->setObjectName(QStringLiteral("Button1"));
  c.Button1->setDefault(true);

  auto* texts = new QVBoxLayout;
  texts->addWidget(c.Label2);
  texts->addWidget(c.Label1);
  // The stretch takes the spare height, which keeps the texts at the top and the button at the
  // foot.
  texts->addStretch(1);
  texts->addWidget(c.Button1, 0, Qt::AlignRight);
  // Constructed on the dialog, this layout makes the dialog the parent of the panel, and of the
  // text column's widgets once that column is added.
  auto* row = new QHBoxLayout(&dialog);
  row->addWidget(c.Panel1, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  // Fixed at the size its content needs, as the window cannot be resized.
  row->setSizeConstraint(QLayout::SetFixedSize);
  return c;
}

}  // namespace kr4
