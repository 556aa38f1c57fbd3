/*
 * Checks the records that describe files and the files made from them. A catalog entry is built
 * from text and turned into an index header, which is compared byte by byte; the same kind of
 * entry is what a station's work file needs before it can be created. The last test reads media
 * types with and without their file.
 */
#include "buyentry/records.h"

#include "base/file_catalog.h"
#include "purge/purge_work_record.h"
#include "support/agency.h"

namespace mo::test {
namespace {

// The numbers follow the flag in columns of four, right-aligned: 1, 1, 9 becomes "   1   1   9". A
// list may stop early, as the callers here do.
FileCatalogRecord Entry(std::string_view flag, const std::vector<int>& numbers) {
  std::string image = Concat("MOCP?    300", LeftAligned(flag, 27));
  for (const int number : numbers) image += RightAligned(std::to_string(number), 4);
  return FromImage<FileCatalogRecord>(image);
}

TEST(IndexHeader, HasItsBytesInPlace) {
  IndexHeader expected{};
  // Bytes not listed stay zero. Numbers over 255 take two bytes, the low one first: the length 300
  // is 44 + 1 * 256 at 51 and 52, and 260 is 4 + 1 * 256 at 59 and 60.
  for (const auto& [at, byte] : std::vector<std::pair<size_t, int>>{{5, 10},
                                                                    {49, 176},
                                                                    {50, 1},
                                                                    {51, 44},
                                                                    {52, 1},
                                                                    {53, 1},
                                                                    {54, 1},
                                                                    {55, 1},
                                                                    {57, 9},
                                                                    {58, 2},
                                                                    {59, 4},
                                                                    {60, 1},
                                                                    {61, 2},
                                                                    {62, 7},
                                                                    {64, 3},
                                                                    {253, 2},
                                                                    {254, 253}}) {
    expected[at] = static_cast<char>(byte);
  }
  EXPECT_EQ(BuildIndexHeader(Entry("N", {1, 1, 9, 2, 260, 2, 7, 3})), expected);
  EXPECT_EQ(BuildIndexHeader(Entry("Y", {1, 1, 9}))[53], 0);
  for (const auto& numbers : {std::vector{0, 1, 9}, {1, 1, 0}, {65, 1, 9}}) {
    EXPECT_THROW(BuildIndexHeader(Entry("N", numbers)), ProgramError);
  }
}

TEST(WorkFile, IsTheStationsOwnAndReplacesLeftovers) {
  Agency agency;
  const auto context = agency.Start();
  File<PurgeWorkRecord> work(*context);
  // The second round meets the file that the first left behind. One image at the end shows that
  // the file began empty again.
  for (int run = 0; run < 2; ++run) {
    CreateWorkFile(*context, work);
    EXPECT_TRUE(work.Add());
    work.Close();
  }
  EXPECT_EQ(agency.Images("MOCPA01").size(), 1);
  agency.Erase(Entry("N", {}));
  EXPECT_THAT([&] { CreateWorkFile(*context, work); },
              testing::Throws<ProgramError>(
                  testing::Property(&ProgramError::Number, Error::ErrMissingDefinition)));
}

TEST(MediaTypes, NeedNoFileWithoutMediaBilling) {
  Agency agency;
  // The round with billing has to come first, since the other removes the file for good.
  for (const bool billing : {true, false}) {
    agency.settings.billing = billing;
    if (!billing) remove(agency.Directory() / "MBTYPE.DAT");
    const auto context = agency.Start();
    File<MediaTypeRecord> types(*context);
    types.Open();
    types->MediaType = "RADIO";
    // With billing the key is not found, so the read fails, keeps the type and puts a notice in
    // the description. Without billing the read succeeds with no file and blanks both fields.
    EXPECT_EQ(types.ReadKey(), !billing);
    EXPECT_EQ(types->MediaTypeDescription, billing ? "*** Not in media type file ***" : "");
    EXPECT_EQ(types->MediaType, billing ? "RADIO" : "");
  }
}

}  // namespace
}  // namespace mo::test
