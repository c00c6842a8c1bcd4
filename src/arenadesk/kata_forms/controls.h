// The names of the controls of the sixteen-competitor five-judge kata form that its steps address, as the
// window declares them (upper case, as the built window reports them).
#pragma once

#include <QString>

namespace qv::arenadesk::kata16::ctl {

inline const QString resultado = QStringLiteral("?BUTTON1");
inline const QString ok = QStringLiteral("?OK");
inline const QString cancel = QStringLiteral("?CANCEL");
inline const QString print8 = QStringLiteral("?BUTTON4");
inline const QString save = QStringLiteral("?SAVE");
inline const QString updateChart = QStringLiteral("?BUTTON2:2");
inline const QString tabMenu = QStringLiteral("?SORTORDERBUTTON");
inline const QString sheet = QStringLiteral("?CURRENTTAB");

inline const QString queue = QStringLiteral("?KE:QUEUE");
inline const QString closeFlag = QStringLiteral("?KE:CERRAR:2");
inline const QString cardManual = QStringLiteral("?KE:CARDMANUAL5:2");

inline const QString listDivision = QStringLiteral("?LISTDIVIS");
inline const QString listCategory = QStringLiteral("?LISTCATEG");
inline const QString byCategory = QStringLiteral("?RCATEGORY");
inline const QString byDivision = QStringLiteral("?RDIVISION");
inline const QString random = QStringLiteral("?RANDOM");
inline const QString randomEnable = QStringLiteral("?RANDOM:2");
inline const QString reset = QStringLiteral("?RESET");
inline const QString resetEnable = QStringLiteral("?RESET:2");
inline const QString resetCounter = QStringLiteral("?RESET2");
inline const QString registerAll = QStringLiteral("?BUTTON2");
inline const QString count = QStringLiteral("?COUNTRECORDSD");
inline const QString drawForm = QStringLiteral("?BUTTON12");
// The "Reset" of the team traditional form; the "WIN" beside Aka (slot 1) on the team windows (Ao's is the
// variant's).
inline const QString resetSides = QStringLiteral("?BUTTON5");
inline const QString winAka = QStringLiteral("?WIN1R");

// The procedure variables that the boxes and the count show.
inline const QString varCategory = QStringLiteral("RCATEGORY");
inline const QString varDivision = QStringLiteral("RDIVISION");
inline const QString varRandom = QStringLiteral("RANDOM");
inline const QString varReset = QStringLiteral("RESET");
inline const QString varCount = QStringLiteral("COUNTRECORDSD");

// "Judge Card 1" to "Judge Card 5" and the card numbers beside them.
inline QString cardButton(int judge)
{
    return QStringLiteral("?BUTTON%1").arg(judge + 4);
}
inline QString cardNumber(int judge)
{
    return QStringLiteral("?KE:KATAJUEZCARD%1").arg(judge);
}
// The group of a slot's ten judges' scores, by the slot's bare suffix ("3", "1_9", "2F").
inline QString scoreGroup(const QString& bare)
{
    return QStringLiteral("?SCORES") + bare.toUpper();
}
// The lookup button beside a lookup field ("KE:KATAC1_9" -> "?LOOKUPKATAC1_9").
inline QString lookupButton(const QString& field)
{
    return QStringLiteral("?LOOKUP") + field.mid(3).toUpper();
}
// Override box: final place `place` goes to finalist `finalist`.
inline QString overrideBox(int place, int finalist)
{
    return QStringLiteral("?KE:COM%1PLASE%2").arg(place).arg(finalist);
}

} // namespace qv::arenadesk::kata16::ctl
