// The window of the sixteen-competitor five-judge kata forms "KATAS 5 Judges Competition": a sheet of seven tabs
// generated from the slot tables (the event, the sixteen registrations, four tabs of four competitor slots with
// their judges' scores and two charts each, then the later stages as the variant has them: the finals and the
// draw, or the semi-final bouts and the final bout), and the buttons below the sheet.
#pragma once

#include <QStringList>

#include "framework/window_decl.h"

namespace qv::arenadesk::kata16 {

inline const QString kFormName = QStringLiteral("UpdateKataEventC16");

struct FormVariant;

// The window of a variant of the form.
fw::WindowDecl kataEventWindow(const FormVariant& variant);
// The names of every button of a declaration (the controls the view request disables, but for OK, Cancel and the
// save-and-stay button).
QStringList buttonNames(const fw::WindowDecl& window);

} // namespace qv::arenadesk::kata16
