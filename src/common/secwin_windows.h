// The makers of the security windows; install() registers them under their names (security_layer.h).
#pragma once

#include <memory>

#include "common/security_layer.h"
#include "framework/procedure.h"

namespace qv::common {

using SecwinMaker = std::unique_ptr<fw::Procedure> (*)(fw::Runtime&, db::ThreadContext&, SecurityLayer&);

// Declares the factories for the security windows, all with the signature of SecwinMaker, so that
// one table of function pointers can hold them and call them alike. Each returns a procedure that
// the caller owns through a unique_ptr. The runtime, the thread context and the security layer
// come in by reference, so a caller needs all three at hand. A signature changed here must change
// in SecwinMaker too, or the function no longer converts to it.
std::unique_ptr<fw::Procedure> makeFirstUser(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeLoginScreen(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeChangeLogin(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeChangePassword(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeBrowseOperators(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeUpdateOperator(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeBrowseUserGroups(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeUpdateUserGroup(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeSetAllAccess(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);
std::unique_ptr<fw::Procedure> makeSetAccess(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer);

} // namespace qv::common
