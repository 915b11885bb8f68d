/*
 * Turns a leaderboard reply, a map of strings whose values hold further JSON text, into a typed
 * page. Read checks that the required parts are present and decodes them, Rows joins each record
 * with its player's account, and ApplyAccount fills in the account's share of a row. The small
 * helpers convert numbers and limit text lengths on the way. Failure has two forms: a missing
 * top-level part gives an empty result, while a malformed score, rank, avatar or frame number
 * throws ClientError, so callers must expect both.
 */
#include "backend/LeaderboardData.h"

#include <charconv>

#include "backend/Constants.h"
#include "backend/RpcRequest.h"
#include "services/gameserver/ApiErrors.h"

namespace Quofen::NakamaClient::LeaderboardPage {
namespace {

namespace gs = services::gameserver;
namespace K = StringData;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Metadata "avatar_id" / "frame_id": a non-empty value must be a number.
void ReadId(const gs::StringMap& metadata, const char* key, std::int32_t& out) {
    auto it = metadata.find(key);
    if (it != metadata.end() && !it->second.empty()) out = WholeNumber(it->second, key);
}

}  // namespace

// The whole text must be one number that fits 32 bits. from_chars accepts neither leading spaces
// nor a plus sign, hence the trimming and the erase: " +12 " gives 12, while "12.5" stops at the
// dot and "2147483648" overflows, and both give an empty result.
std::optional<std::int32_t> TryWholeNumber(const std::string& text) {
    std::string t = Trimmed(text);
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

std::int32_t WholeNumber(const std::string& text, const std::string& what) {
    if (auto value = TryWholeNumber(text)) return *value;
    throw gs::ClientError("\"" + what + "\" is not a whole number");
}

// Only a truly empty score counts as 0; a blank one such as " " goes on to WholeNumber and throws.
std::int32_t ScoreOf(const std::string& text) { return text.empty() ? 0 : WholeNumber(text, K::Score); }

std::string Bounded(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte dropped, and it exists because the text is longer than maxBytes.
    // With a limit of 4, "abcé" (5 bytes) would be cut inside the two-byte é, so cut moves back to
    // 3 and "abc" is returned.
    std::size_t cut = maxBytes;
    // Never split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string CountryOrEmpty(const std::string& text) {
    if (text.size() != 2) return {};
    for (char c : text)
        if (c < 'A' || c > 'Z') return {};
    return text;
}

// Overwrites the row's account fields, so it must run after the record's own values are set. A
// malformed avatar or frame id throws, but a malformed VIP value is skipped and leaves `premium`
// as the caller set it.
void ApplyAccount(UserLeaderboardData& row, const gs::StringMap& account, const RowRules& rules,
                  std::int32_t& premium) {
    row.countryCode = CountryOrEmpty(RequiredKey(account, K::Location));
    if (rules.usernameFromAccount) row.username = Bounded(RequiredKey(account, K::Username), MAX_NAME_BYTES);
    row.displayName = Bounded(RequiredKey(account, K::DisplayName), MAX_NAME_BYTES);
    const auto metadata = gs::ReadStringMap(RequiredKey(account, K::Metadata));
    ReadId(metadata, K::AvatarId, row.avatarID);
    ReadId(metadata, K::FrameId, row.frameID);
    if (rules.readVip)
        if (auto it = metadata.find(K::IsVip); it != metadata.end())
            if (auto value = TryWholeNumber(it->second)) premium = *value;
}

std::vector<UserLeaderboardData> Rows(const std::vector<gs::StringMap>& records,
                                      const std::vector<gs::StringMap>& accounts, const RowRules& rules) {
    std::vector<UserLeaderboardData> rows;
    rows.reserve(records.size());
    for (const auto& record : records) {
        UserLeaderboardData row;
        // The full id is kept for matching accounts, since the copy stored in the row may be cut
        // short.
        const std::string& owner = RequiredKey(record, K::OwnerId);
        row.userID = Bounded(owner, MAX_ID_BYTES);
        row.username = Bounded(RequiredKey(record, K::Username), MAX_NAME_BYTES);
        row.score = ScoreOf(RequiredKey(record, K::Score));
        row.rank = WholeNumber(RequiredKey(record, K::Rank), K::Rank);
        // -1 stands for no id given and remains when no account matches or its metadata has no
        // value.
        row.avatarID = -1;
        row.frameID = -1;
        std::int32_t premium = -1;
        // The loop does not stop at the first match, so if accounts repeat a user id, the later
        // one's country and display name win.
        for (const auto& account : accounts)
            if (RequiredKey(account, K::UserId) == owner) ApplyAccount(row, account, rules, premium);
        // Only exactly 1 makes a VIP; the starting -1, 0 or 2 do not.
        row.isVIP = premium == 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<LeaderboardData> Read(const gs::StringMap& reply, bool readVip, std::int64_t fetchedTime) {
    LeaderboardData page;
    if (auto it = reply.find(K::NextCursor); it != reply.end()) page.nextCursor = Bounded(it->second, MAX_ID_BYTES);
    if (auto it = reply.find(K::PrevCursor); it != reply.end()) page.prevCursor = Bounded(it->second, MAX_ID_BYTES);
    // Checked before any decoding, so the at() calls below cannot fail on a missing key.
    for (const char* key : {K::Records, K::Accounts, K::OwnerRecord, K::OwnerAccount})
        if (!reply.count(key)) return std::nullopt;

    const auto records = gs::ReadStringMapList(reply.at(K::Records));
    const auto accounts = gs::ReadStringMapList(reply.at(K::Accounts));
    const auto ownerRecord = gs::ReadStringMap(reply.at(K::OwnerRecord));
    const auto ownerAccount = gs::ReadStringMap(reply.at(K::OwnerAccount));
    page.players = Rows(records, accounts, RowRules{readVip, true});

    UserLeaderboardData own;
    own.userID = Bounded(RequiredKey(ownerRecord, K::OwnerId), MAX_ID_BYTES);
    own.score = ScoreOf(RequiredKey(ownerRecord, K::Score));
    own.rank = WholeNumber(RequiredKey(ownerRecord, K::Rank), K::Rank);
    std::int32_t premium = -1;
    // The player's own row takes its username from the account; the one in the owner record is not
    // read.
    ApplyAccount(own, ownerAccount, RowRules{readVip, true}, premium);
    own.isVIP = premium == 1;
    page.currentUser = std::move(own);
    page.fetchedTime = fetchedTime;
    return page;
}

}  // namespace Quofen::NakamaClient::LeaderboardPage
