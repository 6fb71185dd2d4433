/*
 * Passes prepared mails to the engine's mail service; the shorter overload uses the shared
 * address, so InstallDeviceServices has to run before it.
 */
#include "framework/devices/EmailHelper.h"

#include "engine/core/ClassState.h"
#include "engine/services/Mail.h"

namespace {
// Empties the address, which as a static would otherwise keep its last value.
const Engine::ClassState kClassState{[] { EmailHelper::COMPANY_EMAIL.clear(); }};
}  // namespace

void EmailHelper::SendMailExternal(const std::string& email, const std::string& subject, const std::string& body) {
    Engine::Mail::Service().Compose(email, subject, body);
}

void EmailHelper::SendMailExternal(const std::string& subject, const std::string& body) {
    SendMailExternal(COMPANY_EMAIL, subject, body);
}
