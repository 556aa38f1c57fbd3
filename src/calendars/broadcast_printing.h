#pragma once

#include "base/campaign_records.h"
#include "base/look_up.h"
#include "buyentry/records.h"
#include "calendars/printing_step.h"
#include "calendars/work_records.h"
#include "codefiles/records.h"

namespace mo {

/// What the calendar and the schedule share: the broadcast work file, which they delete however
/// they end, and the group in progress with its names and billing terms.
class BroadcastPrinting : public PrintingStep {
 protected:
  static constexpr std::string_view PanelHeader =
      "              CLIENT  MEDIA TYPE    CAMPAIGN  PRODUCT  VEND                    ";

  /// The codes of the record that began the group.
  struct Group {
    Text<2> EntryNumber;
    Text<4> ClientCode;
    Text<12> MediaType;
    CampaignRecord campaign;
    ProductRecord product;
  };

  static constexpr size_t HeldVendors = 2'000;

  using PrintingStep::PrintingStep;

  void OpenFiles() override { files_.Open(); }
  void CloseFiles() override;

  /// Begins a group with the current record, and looks up all its names but the vendor's.
  void StartGroup();

  File<BroadcastWorkRecord> buy_{context_};
  Group group_;
  File<ClientRecord> client_{context_};
  File<MediaTypeRecord> mediaType_{context_};
  /// An agency deals with a few hundred vendors, whom the report reads once; 2,000 vendors are
  /// 250 KB. Beyond them, within a group the buys come by vendor, and each group takes a run of
  /// the vendors: a walk that is sought afresh reads enough of them for a group or two.
  HeldLookUp<VendorRecord> vendors_{context_, HeldVendors, 32};

 private:
  /// Starts the first group of a client, or of another entry for the same one, on a new page.
  virtual void BeginClient() = 0;
  /// Ends those groups within the client to which the current record does not belong.
  virtual void BreakGroups() = 0;
  virtual void PrintBuy() = 0;

  DataFile& WorkFile() final { return buy_; }
  void PrintRecord() final;
  void ShowCalendarStatus();
  ClientCodeRecord Described(File<ClientCodeRecord>& file, const Text<4>& code);

  static inline const PrintPattern StatusPattern{
      R"(               \  \   \          \    \  \      \  \   \  \                    )"};
  File<ContractTextRecord> contracts_{context_};
  File<CampaignRecord> campaigns_{context_, CampaignFileName};
  File<ProductRecord> products_{context_, ProductFileName};
  FileList files_{buy_,       contracts_, client_, mediaType_, vendors_.LookedUpFile(),
                  campaigns_, products_};
};

}  // namespace mo
