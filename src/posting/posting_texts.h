#pragma once

#include <string_view>

namespace mo {

/// A numbered message of the posting report. Its texts are print patterns.
struct PostingMessage {
  /// What stands in front of the text.
  enum class Label { Blank, Error, Warning, OrderReference, NoPrefix };

  Label label = Label::Blank;
  std::string_view text;
  std::string_view secondLine;
  bool counted = false;  // in the number of errors that the operator is shown at the end
};

constexpr PostingMessage ErrorMessage(std::string_view text, std::string_view secondLine = "") {
  return {PostingMessage::Label::Error, text, secondLine, true};
}

/// The wording in which the two posting runs differ.
struct PostingTexts {
  std::string_view screenTitle;
  std::string_view statusHeader;
  std::string_view reportTitle;
  std::string_view columnHeader;
  std::string_view dashLine;
  std::string_view orderPattern;  // its width is where the columns of the records begin
  PostingMessage payablesRemoved;
  PostingMessage cancelled;
  PostingMessage payableRefused;  // given the reference without its trailing blanks
  PostingMessage nothingToPost;
};

// The messages of both runs.

inline constexpr PostingMessage EndOfOrder{.text = "010 End of posting for this order."};
inline constexpr PostingMessage BillingRemoved{
    .text = "030 ### billing record(s) removed from Media Billing."};
inline constexpr PostingMessage BillingCountDiffers{
    .label = PostingMessage::Label::Warning,
    .text =
        "031 ### record(s) originally posted.  Incorrect billing may result.  Verify your Media Billing.",
    .counted = true};
inline constexpr PostingMessage PostingCompleted{
    .text = "100 _*_*_* Posting completed normally. _*_*_*"};
inline constexpr PostingMessage MediaTypeMissing =
    ErrorMessage("920 Media Type record is missing.  Order not posted.");
inline constexpr PostingMessage VendorMissing =
    ErrorMessage("930 Vendor record is missing.  Order not posted.");
inline constexpr PostingMessage BilledNotPosted =
    ErrorMessage("950 Part or all of order has been billed in Media Billing.",
                 "    It cannot be automatically posted to A/P _& Media Billing.");
inline constexpr PostingMessage BilledNotCancelled{
    .label = PostingMessage::Label::OrderReference,
    .text = "960 Part or all of order has been billed in Media Billing. It",
    .secondLine = "    cannot be automatically cancelled in A/P _& Media Billing.",
    .counted = true};
inline constexpr PostingMessage BillingRefused =
    ErrorMessage("991 Could not add billing record for & to Media Billing.");
inline constexpr PostingMessage PostingInterrupted{
    .label = PostingMessage::Label::Warning,
    .text =
        "995 POSTING INTERRUPTED.  ANY POSTINGS SHOWN ABOVE HAVE ALREADY BEEN MADE TO A/P AND MEDIA BILLING."};

}  // namespace mo
