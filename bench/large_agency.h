#pragma once

#include <filesystem>
#include <string_view>

namespace mo::bench {

/// All buys and insertions run in this year.
inline constexpr std::string_view BusinessYear = "24";
/// The purge takes what is dated before this month and day of the business year for old.
inline constexpr std::string_view PurgeMonth = "07";
inline constexpr std::string_view PurgeDay = "01";
/// The client who has about a quarter of them.
inline constexpr std::string_view LargestClient = "0001";

/// Makes a data directory with so many contracts of five buy lines, all waiting to be printed, and
/// as many released insertion orders of five insertions, two orders to a reservation. The clients
/// and vendors are the same at every size, and so is the mix; every call gives the same records.
void MakeLargeAgency(const std::filesystem::path& directory, int contractCount);

}  // namespace mo::bench
