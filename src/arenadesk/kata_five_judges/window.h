// The window of the sixteen-competitor five-judge kata form "KATAS 5 Judges Competition": a sheet of seven tabs
// generated from the slot tables (the event, the sixteen registrations, four tabs of four competitor slots with
// their judges' scores and two charts each, the finals and the draw), and seven buttons below the sheet.
#pragma once

#include <QStringList>

#include "framework/window_decl.h"

namespace qv::arenadesk::kata16 {

inline const QString kFormName = QStringLiteral("UpdateKataEventC16");

// The window of the form named `procedure` (the near-identical forms of other judge counts take it as their base).
fw::WindowDecl kataEventC16Window(const QString& procedure = kFormName);

// The seven tab captions, in order.
QStringList tabCaptions();
// The names of every button of a declaration (the controls the view request disables, but for OK, Cancel and the
// save-and-stay button).
QStringList buttonNames(const fw::WindowDecl& window);

} // namespace qv::arenadesk::kata16
