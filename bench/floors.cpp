#include "floors.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/broadcast_records.h"
#include "base/campaign_records.h"
#include "base/insertion_records.h"
#include "buyentry/records.h"
#include "changes.h"
#include "codefiles/records.h"
#include "large_agency.h"
#include "posting/order.h"
#include "posting/records.h"
#include "station.h"

namespace mo::bench {
namespace {

namespace fs = std::filesystem;

constexpr int Image = 0;
constexpr int Key0 = 1;
constexpr size_t DeletesInACommit = 1'000;  // as the purge commits them

/// Where a posting copies its report, at the bench's station.
constexpr std::string_view PostingCopyFile = "MOPSTA01.DAT";

/// The program's run of a job: the data that it started from, the data that it left, and what it
/// printed.
struct TakenRun {
  fs::path before, after, printout;

  FileChanges Changes(std::string_view name) const { return ChangesOf(name, before, after); }
};

fs::path FileOf(const fs::path& data, std::string_view name) {
  return data / Concat(name, ".DAT");
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ReadEvery(Connection& file) {
  Query records(file, "SELECT image FROM records ORDER BY key0");
  for (records.Start(); records.Next();) records.Column(Image);
}

/// The files of the codes that a job looks up: read whole, each once.
void ReadCodeFiles(const fs::path& data, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    Connection file(FileOf(data, name));
    ReadEvery(file);
  }
}

/// The statement that `ReadRange` runs, over the records whose `key` begins with a prefix.
std::string RangeOf(std::string_view key) {
  return Concat("SELECT image FROM records WHERE ", key, " >= ?1 AND ", key, " < ?2 ORDER BY ",
                key);
}

/// The first text after all those that begin with `prefix`.
std::string PrefixEnd(std::string_view prefix) {
  std::string end(prefix);
  while (!end.empty() && end.back() == '\xff') end.pop_back();
  if (!end.empty()) ++end.back();
  return end;
}

/// The statement of the record whose `key` is a whole key.
std::string ExactOf(std::string_view key) {
  return Concat("SELECT image FROM records WHERE ", key, " = ?1");
}

void ReadExact(Query& record, std::string_view key) {
  for (record.Start({key}); record.Next();) record.Column(Image);
}

/// Reads the records whose key begins with `prefix`, and gives the first of them, if any.
std::string ReadRange(Query& range, std::string_view prefix) {
  const std::string end = PrefixEnd(prefix);
  std::string first;
  for (range.Start({prefix, end}); range.Next();) {
    const std::string_view image = range.Column(Image);
    if (first.empty()) first = image;
  }
  return first;
}

/// A walk in the order of key 0 over a file that the job writes as it goes. Each step reads the
/// next record afresh, in a statement of its own, as the job must, so that what another station
/// saves before the walk comes to a record is seen; but while the job holds the file's lock in a
/// batch of its writes nobody else can change it, and the records that follow are read ahead,
/// as many in one statement as the purge reads there.
class SteppedWalk {
 public:
  explicit SteppedWalk(Connection& file)
      : one_(file, Concat(Statement, "1")), many_(file, Concat(Statement, "128")) {}

  /// The next record with its key 0, or nothing at the end.
  std::optional<Row> Next(bool locked = false) {
    if (!locked) ahead_.clear();
    if (ahead_.empty()) {
      Query& read = locked ? many_ : one_;
      for (read.Start({key_}); read.Next();) ahead_.push_back(read.WholeRow());
      std::ranges::reverse(ahead_);
    }
    if (ahead_.empty()) return std::nullopt;
    Row row = std::move(ahead_.back());
    ahead_.pop_back();
    key_ = row[Key0];
    return row;
  }

 private:
  static constexpr std::string_view Statement =
      "SELECT image, key0 FROM records WHERE key0 > ?1 ORDER BY key0 LIMIT ";

  Query one_, many_;
  std::vector<Row> ahead_;  // the records that follow, the next one last
  std::string key_;         // of the record last read; before the first, below every key
};

/// The changes to a file, by the order that they belong to.
using ChangesByOrder = std::map<std::string, FileChanges, std::less<>>;

template <class OrderOf>
ChangesByOrder SplitByOrder(FileChanges changes, const OrderOf& orderOf) {
  ChangesByOrder byOrder;
  for (Change& change : changes) byOrder[orderOf(change.row)].push_back(std::move(change));
  return byOrder;
}

/// The changes to the order records themselves, by their key 0.
ChangesByOrder ByKey0(FileChanges changes) {
  return SplitByOrder(std::move(changes), [](const Row& row) { return row[Key0]; });
}

/// A posted record belongs to the order that its reference begins with: B123-2703 to B123.
template <class Record, auto Reference>
ChangesByOrder ByReference(FileChanges changes) {
  return SplitByOrder(std::move(changes), [](const Row& row) {
    const auto record = FromImage<Record>(row[Image]);
    const std::string_view reference = (record.*Reference).View();
    return std::string(reference.substr(0, reference.find('-')));
  });
}

/// Makes the changes of a run to a keyed file, each with the statement that the program would use.
class Store {
 public:
  explicit Store(Connection& file)
      : Store(file, Query(file, "SELECT * FROM records").ColumnCount()) {}

  void Apply(const Change& change) {
    switch (change.kind) {
      case Change::Kind::Removed:
        remove_.Start({change.row[Key0]}).Next();
        break;
      case Change::Kind::Added:
        add_.Run(change.row);
        break;
      case Change::Kind::Rewritten:
        rewrite_.Start({change.row[Image], change.row[Key0]}).Next();
        break;
      case Change::Kind::Rekeyed:
        rekey_.Run(change.row);
        break;
    }
  }

  /// The removals first, so that no key of a removed record stands in the way.
  void Apply(std::span<const Change> changes) {
    for (const Change& change : changes) {
      if (change.kind == Change::Kind::Removed) Apply(change);
    }
    for (const Change& change : changes) {
      if (change.kind != Change::Kind::Removed) Apply(change);
    }
  }

  /// The changes of one order, if it has any.
  void Apply(const ChangesByOrder& changes, std::string_view order) {
    if (const auto found = changes.find(order); found != changes.end()) Apply(found->second);
  }

 private:
  /// The columns are the record, key 0 and the alternate keys, and a row binds them in that order.
  Store(Connection& file, int columns)
      : add_(file, Concat("INSERT INTO records VALUES (", Parameters(1, columns, ""), ")")),
        rewrite_(file, "UPDATE records SET image = ?1 WHERE key0 = ?2"),
        rekey_(file, Concat("UPDATE records SET image = ?1", Parameters(3, columns, "key"),
                            " WHERE key0 = ?2")),
        remove_(file, "DELETE FROM records WHERE key0 = ?1") {}

  /// "?1, ?2" for the columns `first` to `last`, or ", key1 = ?3" with a name.
  static std::string Parameters(int first, int last, std::string_view name) {
    std::string list;
    for (int column = first; column <= last; ++column) {
      const std::string parameter = "?" + std::to_string(column);
      if (name.empty()) {
        list += Concat(column == first ? "" : ", ", parameter);
      } else {
        list += Concat(", ", name, std::to_string(column - 2), " = ", parameter);
      }
    }
    return list;
  }

  Query add_, rewrite_, rekey_, remove_;
};

/// Writes again what the program wrote to its printer or to a file beside the keyed files: in
/// one write for each piece of work that the job hands over there, and at the end the rest.
class Printing {
 public:
  Printing(const fs::path& file, std::string_view bytes, size_t pieces)
      : file_(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)),
        bytes_(bytes),
        pieces_(std::max<size_t>(pieces, 1)) {
    if (file_ < 0) throw std::runtime_error("Cannot write " + file.string() + ".");
  }
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;
  ~Printing() { close(file_); }

  void WriteNext() { WriteUpTo(std::min(bytes_.size(), bytes_.size() * ++written_ / pieces_)); }
  void WriteRest() { WriteUpTo(bytes_.size()); }

 private:
  void WriteUpTo(size_t end) {
    while (at_ < end) {
      const ssize_t count = write(file_, bytes_.data() + at_, end - at_);
      if (count <= 0) throw std::runtime_error("Cannot write what the program printed.");
      at_ += static_cast<size_t>(count);
    }
  }

  const int file_;
  const std::string_view bytes_;
  const size_t pieces_;
  size_t written_ = 0;
  size_t at_ = 0;
};

/// A file of codes that a job reads a record of whenever it comes to an order that names one, so
/// that the order is done with the code as it stands then.
class CodeFile {
 public:
  CodeFile(const fs::path& data, std::string_view name)
      : file_(FileOf(data, name)), record_(file_, ExactOf("key0")) {}

  /// Reads the record of this whole key 0, in one statement.
  void LookUp(std::string_view key) { ReadExact(record_, key); }

 private:
  Connection file_;
  Query record_;
};

/// The campaign and the product of a client that an order names, when it names them.
void ReadSubjects(CodeFile& campaigns, CodeFile& products, const Text<4>& client,
                  const Text<4>& campaign, const Text<4>& product) {
  if (!IsBlank(campaign)) campaigns.LookUp(Concat(client, campaign));
  if (!IsBlank(product)) products.LookUp(Concat(client, product));
}

/// Reads the layout once and walks the contracts; for each waiting contract reads its vendor,
/// client, campaign and product, and its lines, one statement each; gives the printer the order's
/// pages, then writes its mark, in a commit of its own.
class OrderPrinting final : public Floor {
 public:
  explicit OrderPrinting(const TakenRun& run)
      : marks_(ByKey0(run.Changes(ContractTextRecord::FileName))),
        pages_(ReadBytes(run.printout)) {}

  void Run(const fs::path& data, const fs::path& printer) override {
    ReadCodeFiles(data, {OrderLayoutRecord::FileName});
    CodeFile vendors(data, VendorRecord::FileName), clients(data, ClientRecord::FileName),
        campaigns(data, CampaignFileName), products(data, ProductFileName);
    Connection contracts(FileOf(data, ContractTextRecord::FileName));
    Connection lines(FileOf(data, BuyLineRecord::FileName));
    Query linesOfContract(lines, RangeOf("key0"));
    Store store(contracts);
    Printing printing(printer, pages_, marks_.size());
    SteppedWalk walk(contracts);
    while (const std::optional<Row> row = walk.Next()) {
      const auto contract = FromImage<ContractTextRecord>((*row)[Image]);
      if (!contract.PrintRequestFlag.IsSet()) continue;
      vendors.LookUp(contract.VendorCode);
      clients.LookUp(contract.ClientCode);
      ReadSubjects(campaigns, products, contract.ClientCode, contract.CampaignCode,
                   contract.ProductCode);
      ReadRange(linesOfContract, contract.ContractNumber);
      printing.WriteNext();
      store.Apply(marks_, (*row)[Key0]);
    }
    printing.WriteRest();
  }

 private:
  const ChangesByOrder marks_;
  const std::string pages_;
};

/// The calendar and the schedule: reads the report's buy lines with their contracts in one
/// statement and the files of the codes once, leaves out the lines of cancelled contracts, sorts
/// the others in memory as the work file orders them, and prints the pages.
class BuyReport final : public Floor {
 public:
  /// A blank client takes every client's lines. The lines are sorted by campaign, and then by
  /// product when `byProduct`.
  BuyReport(const TakenRun& run, std::string_view client, bool byProduct)
      : client_(client), byProduct_(byProduct), pages_(ReadBytes(run.printout)) {}

  void Run(const fs::path& data, const fs::path& printer) override {
    ReadCodeFiles(data, {ClientRecord::FileName, MediaTypeRecord::FileName, VendorRecord::FileName,
                         CampaignFileName, ProductFileName});
    Connection lines(FileOf(data, BuyLineRecord::FileName));
    Query(lines, "ATTACH ?1 AS contracts")
        .Run({FileOf(data, ContractTextRecord::FileName).string()});
    Query read(lines, Statement());
    const std::string clientEnd = PrefixEnd(client_);
    std::vector<std::pair<std::string, std::string>> sorted;  // the work file's key, the line
    for (IsBlank(client_) ? read.Start() : read.Start({client_, clientEnd}); read.Next();) {
      const auto contract = FromImage<ContractTextRecord>(read.Column(2));  // blank when missing
      if (contract.CancelFlag.IsSet()) continue;
      const auto line = FromImage<BuyLineRecord>(read.Column(Image));
      const Text<4> product = byProduct_ ? contract.ProductCode : Text<4>();
      sorted.emplace_back(Concat(line.ClientCode, contract.CampaignCode, product, line.MediaType,
                                 line.VendorCode, read.Column(Key0)),
                          read.Column(Image));
    }
    std::ranges::sort(sorted);
    Printing(printer, pages_, 1).WriteRest();
  }

 private:
  std::string Statement() const {
    const std::string contractNumber =
        std::to_string(decltype(BuyLineRecord::ContractNumber)::size());
    return Concat(
        "SELECT l.image, l.key0, c.image FROM records l LEFT JOIN contracts.records c"
        " ON c.key0 = substr(l.key0, 1, ",
        contractNumber, ")", IsBlank(client_) ? "" : " WHERE l.key1 >= ?1 AND l.key1 < ?2");
  }

  const std::string client_;
  const bool byProduct_;
  const std::string pages_;
};

/// What the posting floor needs to know of broadcast orders.
class Contracts {
 public:
  using Order = ContractTextRecord;
  static constexpr std::string_view Letter = "B";

  static void ReadCodes(const fs::path& /*data*/) {}
  static const Text<5>& Number(const Order& order) { return order.ContractNumber; }
  static const Text<4>& Client(const Order& order) { return order.ClientCode; }
  static const Text<4>& Vendor(const Order& order) { return order.VendorCode; }

  explicit Contracts(const fs::path& data)
      : lines_(FileOf(data, BuyLineRecord::FileName)),
        linesOfOrder_(lines_, RangeOf("key0")),
        mediaTypes_(data, MediaTypeRecord::FileName),
        vendors_(data, VendorRecord::FileName),
        campaigns_(data, CampaignFileName),
        products_(data, ProductFileName) {}

  void ReadOwnRecords(const Order& order) { ReadRange(linesOfOrder_, order.ContractNumber); }

  /// The media type and vendor that a posting checks, and the codes that its records describe.
  void ReadMasters(const Order& order) {
    mediaTypes_.LookUp(Concat(order.ClientCode, order.MediaType));
    vendors_.LookUp(order.VendorCode);
    ReadSubjects(campaigns_, products_, order.ClientCode, order.CampaignCode, order.ProductCode);
  }

 private:
  Connection lines_;
  Query linesOfOrder_;
  CodeFile mediaTypes_, vendors_, campaigns_, products_;
};

/// What the posting floor needs to know of insertion orders.
class InsertionOrders {
 public:
  using Order = OrderControlRecord;
  static constexpr std::string_view Letter = "P";

  /// The space and colour codes are read once: only the orders billed in detail name them.
  static void ReadCodes(const fs::path& data) {
    ReadCodeFiles(data, {SpaceCodeFileName, ColorCodeFileName});
  }
  static const Text<5>& Number(const Order& order) { return order.InsertionOrderNumber; }
  static const Text<4>& Client(const Order& order) { return order.Reservation.ClientCode; }
  static const Text<4>& Vendor(const Order& order) { return order.Reservation.VendorCode; }

  explicit InsertionOrders(const fs::path& data)
      : texts_(FileOf(data, ReservationTextRecord::FileName)),
        insertions_(FileOf(data, InsertionRecord::FileName)),
        termsOfOrder_(texts_, RangeOf("key0")),
        insertionsOfOrder_(insertions_, RangeOf("key1")),
        mediaTypes_(data, MediaTypeRecord::FileName),
        vendors_(data, VendorRecord::FileName),
        publications_(data, PublicationRecord::FileName),
        campaigns_(data, CampaignFileName),
        products_(data, ProductFileName) {}

  /// The reservation's text, and the order's insertions by alternate key 1.
  void ReadOwnRecords(const Order& order) {
    const std::string_view reservation = ImageOf(order.Reservation);
    terms_ = FromImage<ReservationTextRecord>(ReadRange(termsOfOrder_, reservation));
    ReadRange(insertionsOfOrder_, Concat(reservation, order.InsertionOrderNumber));
  }

  /// The media type, vendor and publication that a posting checks, and the campaign and product
  /// of the reservation's text, which its records describe.
  void ReadMasters(const Order& order) {
    const ReservationKey& key = order.Reservation;
    mediaTypes_.LookUp(Concat(key.ClientCode, key.MediaType));
    vendors_.LookUp(key.VendorCode);
    if (!IsBlank(key.PublicationCode)) {
      publications_.LookUp(Concat(key.VendorCode, key.PublicationCode));
    }
    ReadSubjects(campaigns_, products_, key.ClientCode, terms_.CampaignCode, terms_.ProductCode);
  }

 private:
  Connection texts_, insertions_;
  Query termsOfOrder_, insertionsOfOrder_;
  CodeFile mediaTypes_, vendors_, publications_, campaigns_, products_;
  ReservationTextRecord terms_;  // of the order last read
};

/// Walks the orders, one statement a step. For each flagged order it reads the order's own records,
/// the codes that a posting checks and describes it by, and what an earlier posting left of it in
/// Media Billing and in A/P, in one statement each; then it commits the order's A/P records, and
/// its Media Billing records with the note that counts them and without the note of the order
/// marked before it, gives both outputs its report lines, and writes its mark. The last order's
/// note goes in a commit of its own.
template <class Kind>
class Posting final : public Floor {
 public:
  using Order = Kind::Order;

  explicit Posting(const TakenRun& run)
      : marks_(ByKey0(run.Changes(Order::FileName))),
        billing_(ByReference<MediaBillingRecord, &MediaBillingRecord::BillingReference>(
            run.Changes(MediaBillingRecord::FileName))),
        payables_(ByReference<PayableOrderRecord, &PayableOrderRecord::PayableReference>(
            run.Changes(PayableOrderRecord::FileName))),
        printed_(ReadBytes(run.printout)),
        copied_(ReadBytes(run.after / PostingCopyFile)) {}

  void Run(const fs::path& data, const fs::path& printer) override {
    Kind::ReadCodes(data);
    Connection orders(FileOf(data, Order::FileName));
    Connection billing(FileOf(data, MediaBillingRecord::FileName));
    Connection payables(FileOf(data, PayableOrderRecord::FileName));
    Kind own(data);
    Query billedBefore(billing, RangeOf("key0")), payableBefore(payables, RangeOf("key0"));
    Store billingStore(billing), payableStore(payables), markStore(orders);
    std::optional<Query> writeNote, removeNote;
    if (!marks_.empty()) {
      billing.Execute(
          "CREATE TABLE IF NOT EXISTS notes(name BLOB PRIMARY KEY, text BLOB NOT NULL)");
      writeNote.emplace(billing, "INSERT OR REPLACE INTO notes(name, text) VALUES (?, ?)");
      removeNote.emplace(billing, "DELETE FROM notes WHERE name = ?");
    }
    std::string marked;  // the note of the order marked last
    Printing printing(printer, printed_, marks_.size());
    Printing copy(data / PostingCopyFile, copied_, marks_.size());
    SteppedWalk walk(orders);
    while (const std::optional<Row> row = walk.Next()) {
      const auto order = FromImage<Order>((*row)[Image]);
      if (!order.PostFlag.IsSet()) continue;
      const std::string reference = OrderReferenceOf(Kind::Letter, Kind::Number(order));
      own.ReadOwnRecords(order);
      if (!order.CancelFlag.IsSet()) own.ReadMasters(order);
      ReadRange(billedBefore, Concat(Kind::Client(order), reference, "-"));
      ReadRange(payableBefore, Concat(Kind::Vendor(order), reference, "-"));
      billing.Begin();
      payables.Begin();
      billingStore.Apply(billing_, reference);
      // The posting counts an order's billing records beside them, under a name of its own, until
      // the order's mark holds the count too.
      const std::optional<std::string> count = CountMarked((*row)[Key0]);
      const std::string note = Concat("billing count ", Kind::Client(order), reference);
      if (count) writeNote->Run({note, *count});
      if (!marked.empty()) removeNote->Run({marked});
      payableStore.Apply(payables_, reference);
      payables.Commit();
      billing.Commit();
      printing.WriteNext();
      copy.WriteNext();
      markStore.Apply(marks_, (*row)[Key0]);
      marked = count ? note : "";
    }
    if (!marked.empty()) {
      billing.Begin();
      removeNote->Run({marked});
      billing.Commit();
    }
    printing.WriteRest();
    copy.WriteRest();
  }

 private:
  /// What the mark of the order with that key 0 says its posting left it, if it was marked.
  std::optional<std::string> CountMarked(std::string_view key0) const {
    const auto changes = marks_.find(key0);
    if (changes == marks_.end()) return std::nullopt;
    const auto mark = FromImage<Order>(changes->second.back().row[Image]);
    const std::string_view count = Trim(mark.PostedBillingCount);
    return std::string(count.empty() ? "0" : count);
  }

  const ChangesByOrder marks_, billing_, payables_;
  const std::string printed_, copied_;
};

/// The files that the purge walks, in the order of its steps.
constexpr std::array<std::string_view, 7> PurgedFiles{InsertionRecord::FileName,
                                                      ReservationTextRecord::FileName,
                                                      OrderControlRecord::FileName,
                                                      BuyLineRecord::FileName,
                                                      ContractTextRecord::FileName,
                                                      CampaignFileName,
                                                      ProductFileName};

/// The keyed reads by which the purge judges a record, each made once for the records of an order
/// that stand together in a walk, and each in one statement. Campaigns and products are judged by
/// what the purge noted of the texts it kept, which it needs no file for.
class PurgeJudgements {
 public:
  explicit PurgeJudgements(const fs::path& data)
      : insertions_(FileOf(data, InsertionRecord::FileName)),
        texts_(FileOf(data, ReservationTextRecord::FileName)),
        orders_(FileOf(data, OrderControlRecord::FileName)),
        lines_(FileOf(data, BuyLineRecord::FileName)),
        contracts_(FileOf(data, ContractTextRecord::FileName)),
        firstInsertion_(insertions_, FirstOf("key0")),
        textByNumber_(texts_, ExactOf("key1")),
        orderByNumber_(orders_, ExactOf("key1")),
        ordersOfReservation_(orders_, RangeOf("key0")),
        firstLine_(lines_, FirstOf("key0")),
        contract_(contracts_, ExactOf("key0")) {}

  /// A step begins: no order has been judged in it yet.
  void BeginStep() { lastKey_.clear(); }

  /// Reads what the step of the file `name` needs to judge the record `image`.
  void Judge(std::string_view name, std::string_view image) {
    if (name == InsertionRecord::FileName) {
      const auto insertion = FromImage<InsertionRecord>(image);
      if (insertion.InsertionDate.Compact() >= CutOff() ||
          IsBlank(insertion.InsertionOrderNumber)) {
        return;
      }
      OnceFor(insertion.InsertionOrderNumber, orderByNumber_);
    } else if (name == ReservationTextRecord::FileName) {
      const std::string_view reservation =
          ImageOf(FromImage<ReservationTextRecord>(image).Reservation);
      if (ReadRange(firstInsertion_, reservation).empty()) {
        ReadRange(ordersOfReservation_, reservation);
      }
    } else if (name == OrderControlRecord::FileName) {
      OnceFor(FromImage<OrderControlRecord>(image).Reservation.SpaceReservationNumber,
              textByNumber_);
    } else if (name == BuyLineRecord::FileName) {
      const auto line = FromImage<BuyLineRecord>(image);
      if (line.EndDate.Compact() < CutOff()) OnceFor(line.ContractNumber, contract_);
    } else if (name == ContractTextRecord::FileName) {
      ReadRange(firstLine_, FromImage<ContractTextRecord>(image).ContractNumber);
    }
  }

 private:
  /// The statement of `RangeOf` for the first record alone.
  static std::string FirstOf(std::string_view key) { return Concat(RangeOf(key), " LIMIT 1"); }
  static std::string CutOff() { return Concat(BusinessYear, PurgeMonth, PurgeDay); }

  void OnceFor(std::string_view key, Query& read) {
    if (key == lastKey_) return;
    lastKey_ = key;
    ReadExact(read, key);
  }

  Connection insertions_, texts_, orders_, lines_, contracts_;
  Query firstInsertion_, textByNumber_, orderByNumber_, ordersOfReservation_, firstLine_, contract_;
  std::string lastKey_;  // of the order last judged in this step
};

/// Walks each file that the purge walks, in the order of its steps, reads what judges each record,
/// and removes what the program removed, in batches of a thousand that begin at the first removal
/// after a commit, as the program's do. While a batch stands, the walk reads ahead.
class Purging final : public Floor {
 public:
  explicit Purging(const TakenRun& run) {
    for (const std::string_view name : PurgedFiles) removed_.push_back(ByKey0(run.Changes(name)));
  }

  void Run(const fs::path& data, const fs::path& /*printer*/) override {
    PurgeJudgements judgements(data);
    for (size_t f = 0; f < PurgedFiles.size(); ++f) {
      Connection file(FileOf(data, PurgedFiles[f]));
      file.Execute("PRAGMA cache_size = -4096");  // as the purge's batches have
      Store store(file);
      SteppedWalk walk(file);
      judgements.BeginStep();
      size_t inBatch = 0;
      while (const std::optional<Row> row = walk.Next(/*locked=*/inBatch > 0)) {
        judgements.Judge(PurgedFiles[f], (*row)[Image]);
        if (!removed_[f].contains((*row)[Key0])) continue;
        if (inBatch == 0) file.Begin();
        store.Apply(removed_[f], (*row)[Key0]);
        if (++inBatch == DeletesInACommit) {
          file.Commit();
          inBatch = 0;
        }
      }
      if (inBatch > 0) file.Commit();
    }
  }

 private:
  std::vector<ChangesByOrder> removed_;  // by the place of the file in `PurgedFiles`
};

/// What a floor is made of: the job's name, the keyed files that it stores records in, and the
/// floor itself. The floors of the calendar and the schedule follow their options in main.cpp.
struct Plan {
  std::string_view job;
  std::vector<std::string_view> stored;
  std::unique_ptr<Floor> (*make)(const TakenRun& run);
};

Plan PlanOf(std::string_view job) {
  using Made = std::unique_ptr<Floor>;
  const std::vector<Plan> plans{
      {"orders",
       {ContractTextRecord::FileName},
       [](const TakenRun& run) -> Made { return std::make_unique<OrderPrinting>(run); }},
      {"calendar",
       {},
       [](const TakenRun& run) -> Made { return std::make_unique<BuyReport>(run, "", true); }},
      {"schedule",
       {},
       [](const TakenRun& run) -> Made {
         return std::make_unique<BuyReport>(run, LargestClient, false);
       }},
      {"post-broadcast",
       {MediaBillingRecord::FileName, PayableOrderRecord::FileName, ContractTextRecord::FileName},
       [](const TakenRun& run) -> Made { return std::make_unique<Posting<Contracts>>(run); }},
      {"post-insertions",
       {MediaBillingRecord::FileName, PayableOrderRecord::FileName, OrderControlRecord::FileName},
       [](const TakenRun& run) -> Made { return std::make_unique<Posting<InsertionOrders>>(run); }},
      {"purge", std::vector<std::string_view>(PurgedFiles.begin(), PurgedFiles.end()),
       [](const TakenRun& run) -> Made { return std::make_unique<Purging>(run); }}};
  const auto plan = std::ranges::find(plans, job, &Plan::job);
  if (plan == plans.end()) throw std::runtime_error(Concat("There is no floor for ", job, "."));
  return *plan;
}

}  // namespace

std::unique_ptr<Floor> MakeFloor(std::string_view name, const fs::path& before,
                                 const fs::path& after, const fs::path& printout) {
  return PlanOf(name).make({before, after, printout});
}

void CheckFloor(std::string_view name, const fs::path& after, const fs::path& data) {
  for (const std::string_view file : PlanOf(name).stored) {
    CheckSameRows(file, after, data);
    if (NotesOf(file, after) != NotesOf(file, data)) {
      throw std::runtime_error(Concat("The floor left other notes in ", file, "."));
    }
  }
}

}  // namespace mo::bench
