/*
 * Describes the module's keyed files as catalog records, with lengths and key positions measured
 * on the C++ record types themselves. Each description is built in an Entry: Key calls add the
 * keys in order, and Done returns the finished record. Files with one key of plain fields go
 * through KeyedBy, and the rest have a function of their own. Moving or resizing a field in a
 * record type therefore changes its file's catalog entry.
 */
#include "suite/catalog.h"

#include "base/campaign_records.h"
#include "buyentry/records.h"
#include "calendars/work_records.h"
#include "codefiles/records.h"
#include "posting/records.h"
#include "purge/purge_work_record.h"

namespace mo {
namespace {

/// Describes a file by the fields of its record type.
template <class Record>
class Entry {
 public:
  // A name is passed where one record type serves several files, as CodeRecord does for space and
  // color codes.
  explicit Entry(std::string_view name = Record::FileName) {
    entry_.Name = name;
    // The size in memory is the length on file, so the type must be laid out exactly as the stored
    // record.
    entry_.RecordLength.SetRightAligned(std::to_string(sizeof(Record)));
    entry_.KeysMayRepeat.Set(false);
  }

  // Key parts must be taken from this very object, because Span measures their distance from its
  // start. Their contents do not matter.
  const Record& Fields() const { return fields_; }

  /// The fields from `first` to `last` as one segment.
  KeySegment Span(const auto& first, const auto& last) const {
    // The segment covers everything between the two fields as well. With the first at offset 10
    // and a last one of 4 bytes at offset 14, it is offset 10, length 8. The first must not stand
    // behind the last.
    const auto offset = [&](const auto& field) {
      return static_cast<size_t>(ImageOf(field).data() - ImageOf(fields_).data());
    };
    return {offset(first), offset(last) + sizeof last - offset(first)};
  }

  /// Adds the next key. A part is a field, a date, a reservation key or a `Span`.
  Entry& Key(const auto&... parts) {
    KeyDefinition key;
    (Append(key, parts), ...);
    // A key is written as its segment count, then a position counted from 1 and a length for each
    // segment. Segments of 6 bytes at offset 0 and 4 bytes at offset 6 give 2, 1, 6, 7, 4.
    Put(key.size());
    for (const KeySegment& segment : key) {
      Put(segment.offset + 1);
      Put(segment.length);
    }
    return *this;
  }

  Entry& AlternateKeysMayRepeat() {
    entry_.KeysMayRepeat.Set(true);
    return *this;
  }

  FileCatalogRecord Done() const { return entry_; }

 private:
  // The overloads below are no templates, so they win over this one for a segment, a date or a
  // reservation key.
  void Append(KeyDefinition& key, const auto& field) const { key.push_back(Span(field, field)); }
  void Append(KeyDefinition& key, const KeySegment& segment) const { key.push_back(segment); }
  void Append(KeyDefinition& key, const DateField& date) const {
    // The year is a segment of its own and goes first, so that keys sort by year wherever it
    // stands in the record.
    Append(key, date.Year);
    Append(key, Span(date.Month, date.Day));
  }
  void Append(KeyDefinition& key, const ReservationKey& parts) const {
    Append(key, parts.ClientCode);
    Append(key, parts.MediaType);
    Append(key, parts.VendorCode);
    Append(key, parts.PublicationCode);
    Append(key, parts.SpaceReservationNumber);
  }
  void Put(size_t number) {
    // The index runs on across all keys of the entry, and at() throws when the description has no
    // slot left.
    entry_.KeyDescription.at(used_++).SetRightAligned(std::to_string(number));
  }

  Record fields_;
  FileCatalogRecord entry_;
  size_t used_ = 0;
};

/// A file with one key, made of these fields.
template <class Record, class... Types>
FileCatalogRecord KeyedBy(std::string_view name, Types Record::*... fields) {
  // The member pointers are applied to the entry's own record, as its offsets require.
  Entry<Record> entry(name);
  return entry.Key(entry.Fields().*fields...).Done();
}

template <class Record, class... Types>
FileCatalogRecord KeyedBy(Types Record::*... fields) {
  return KeyedBy(Record::FileName, fields...);
}

FileCatalogRecord BuyLines() {
  Entry<BuyLineRecord> entry;
  const auto& r = entry.Fields();
  // A field inserted between StartTime and SpotsPerWeek would become part of the first key.
  return entry
      .Key(r.ContractNumber, r.StartDate, entry.Span(r.StartTime, r.SpotsPerWeek), r.EndDate)
      .Key(r.ClientCode)
      .AlternateKeysMayRepeat()
      .Done();
}

FileCatalogRecord Insertions() {
  Entry<InsertionRecord> entry;
  const auto& r = entry.Fields();
  // The client code alone is the third key, and insertions of one client share it, hence the flag
  // for repeated keys.
  return entry.Key(r.Reservation, r.InsertionDate, entry.Span(r.AdNumber, r.Position))
      .Key(r.Reservation, r.InsertionOrderNumber)
      .Key(r.Reservation.ClientCode)
      .AlternateKeysMayRepeat()
      .Done();
}

FileCatalogRecord ReservationTexts() {
  Entry<ReservationTextRecord> entry;
  const auto& r = entry.Fields();
  // Without that flag, a space reservation number can stand in one record only.
  return entry.Key(r.Reservation).Key(r.Reservation.SpaceReservationNumber).Done();
}

FileCatalogRecord OrderControls() {
  Entry<OrderControlRecord> entry;
  const auto& r = entry.Fields();
  return entry.Key(r.Reservation, r.InsertionOrderNumber).Key(r.InsertionOrderNumber).Done();
}

FileCatalogRecord BroadcastWork() {
  Entry<BroadcastWorkRecord> entry;
  const auto& r = entry.Fields();
  return entry
      .Key(r.EntryNumber, r.ClientCode, r.SortKey1, r.SortKey2, r.MediaType, r.VendorCode,
           r.ContractNumber, r.StartDate, entry.Span(r.StartTime, r.SpotsPerWeek), r.EndDate)
      .Done();
}

FileCatalogRecord InsertionWork() {
  Entry<InsertionWorkRecord> entry;
  const auto& r = entry.Fields();
  return entry
      .Key(r.EntryNumber, r.ClientCode, r.SortKey1, r.SortKey2, r.MediaType, r.VendorCode,
           r.PublicationCode, r.InsertionDate, r.SpaceReservationNumber, r.InsertionRunNumber)
      .Done();
}

}  // namespace

std::vector<FileCatalogRecord> CatalogEntries() {
  // The catalog describes itself too, so InitDataDirectory creates it along with the other files
  // before storing entries in it.
  return {
      KeyedBy(&FileCatalogRecord::Name),
      BuyLines(),
      KeyedBy(&ContractTextRecord::ContractNumber),
      Insertions(),
      ReservationTexts(),
      OrderControls(),
      KeyedBy(CampaignFileName, &CampaignRecord::ClientCode, &CampaignRecord::Code),
      KeyedBy(ProductFileName, &ProductRecord::ClientCode, &ProductRecord::Code),
      KeyedBy(&OrderLayoutRecord::LayoutKey),
      KeyedBy(&VendorRecord::VendorCode),
      KeyedBy(&PublicationRecord::VendorCode, &PublicationRecord::PublicationCode),
      KeyedBy(&DaypartRecord::DaypartCode),
      KeyedBy(SpaceCodeFileName, &CodeRecord::Code),
      KeyedBy(ColorCodeFileName, &CodeRecord::Code),
      KeyedBy(&ClientRecord::ClientCode),
      KeyedBy(&MediaTypeRecord::ClientCode, &MediaTypeRecord::MediaType),
      KeyedBy(&PayableOrderRecord::VendorCode, &PayableOrderRecord::PayableReference),
      KeyedBy(&MediaBillingRecord::ClientCode, &MediaBillingRecord::BillingReference),
      BroadcastWork(),
      InsertionWork(),
      KeyedBy(&PurgeWorkRecord::Type, &PurgeWorkRecord::ClientCode, &PurgeWorkRecord::Code),
  };
}

}  // namespace mo
