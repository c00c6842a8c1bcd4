// The score card window, generated from a row of the card table.
#pragma once

#include <QStringList>

#include "arenadesk/score_cards/card_table.h"
#include "framework/form.h"

namespace qv::arenadesk::cards {

// Control names of the card window.
namespace ctl {
inline const QString sheet = QStringLiteral("?CURRENTTAB");
inline const QString queue = QStringLiteral("?KJ1:QUEUE");
inline const QString eventNumber = QStringLiteral("?KJ1:NUMERODECOMPETICION");
inline const QString lookup = QStringLiteral("?CALLLOOKUP");
inline const QString pickPage = QStringLiteral("?SORTORDERBUTTON");
inline const QString registerResult = QStringLiteral("?REGISTERRESULT");
inline const QString link = QStringLiteral("?OK");
inline const QString cancel = QStringLiteral("?CANCEL");
inline const QString save = QStringLiteral("?SAVERECORD");
} // namespace ctl

// The captions of the card's pages in sheet order: "Event information", then one per slot.
QStringList pageCaptions(int size);

// The form of a card: its window and the framework's controls and texts.
fw::FormDecl cardFormDecl(const CardVariant& v);

} // namespace qv::arenadesk::cards
