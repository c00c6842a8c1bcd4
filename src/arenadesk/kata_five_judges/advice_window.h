// The advice window "Mas16": tells the user, in English and in Spanish, that more than sixteen competitors were
// found for a sixteen-competitor chart. Called on the caller's thread; "&OK", "&Cancel" and the close box close it;
// it reads and writes no record. The caller goes on whatever the answer.
#pragma once

#include "framework/procedure.h"

namespace qv::arenadesk::kata16 {

inline const QString kMas16 = QStringLiteral("Mas16");

class AdviceWindow : public fw::Procedure {
    Q_OBJECT
public:
    using fw::Procedure::Procedure;
    QString name() const override { return kMas16; }

protected:
    fw::WindowDecl declaration() const override;
    void init() override;
    void takeAccepted(const QString& control) override;
};

// Registers "Mas16" unless another part of the program already has.
void registerAdviceWindow(fw::Runtime& rt);

} // namespace qv::arenadesk::kata16
