/*
 * Records the support-desk calls in the order they arrive, so they can be read back through
 * Calls(). Only the screens do more: both FAQ calls end in OpenFaq, which hands the page to the
 * opener, and a conversation just logs that it is not available.
 */
#include "platform/support/SupportDesk.h"

#include "platform/log/Log.h"
#include "platform/system/OpenUrl.h"

namespace engine::support {

DesktopSupportDesk::DesktopSupportDesk(std::string faqPage, Opener open)
    : faqPage_(std::move(faqPage)), open_(open ? std::move(open) : Opener(&OpenLocalFile)) {}

void DesktopSupportDesk::OpenFaq() {
  // A default-constructed desk has neither page nor opener. This return keeps the empty opener
  // from being called, which would throw.
  if (faqPage_.empty()) {
    NotAvailable("FAQ");
    return;
  }
  if (!open_(faqPage_)) Log::Warning("#Support# The FAQ page " + faqPage_ + " could not be opened");
}

void DesktopSupportDesk::Install(const std::string& platformId, const std::string& domain, const Config& config) {
  // The caller's config is const, so the domain goes into a copy, where it replaces any "domain"
  // option already there.
  Config with = config;
  with["domain"] = domain;
  calls_.push_back({"Install", platformId, std::move(with)});
}

// What identifies the player stays with the desk: it is never logged.
void DesktopSupportDesk::Login(const Config& user) { calls_.push_back({"Login", {}, user}); }

void DesktopSupportDesk::RegisterDeviceToken(const std::string& token) {
  calls_.push_back({"RegisterDeviceToken", token, {}});
}

void DesktopSupportDesk::NotAvailable(const char* screen) {
  Log::Warning(std::string("#Support# The support desk is not available on this platform; no ") + screen +
               " screen opens");
}

void DesktopSupportDesk::ShowConversation(const Config& config) {
  calls_.push_back({"ShowConversation", {}, config});
  NotAvailable("conversation");
}

void DesktopSupportDesk::ShowFAQs(const Config& config) {
  calls_.push_back({"ShowFAQs", {}, config});
  OpenFaq();
}

// The shipped page has no sections: it opens whole.
void DesktopSupportDesk::ShowFAQSection(const std::string& sectionId, const Config& config) {
  calls_.push_back({"ShowFAQSection", sectionId, config});
  OpenFaq();
}

// The message is only kept; no screen opens for it.
void DesktopSupportDesk::HandlePushNotification(const Config& data) {
  calls_.push_back({"HandlePushNotification", {}, data});
}

}  // namespace engine::support
