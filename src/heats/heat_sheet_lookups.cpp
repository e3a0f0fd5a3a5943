/*
 * Turns a number typed on a heat sheet into the ready-made line parts and facts kept for it. The
 * constructor opens the meet settings and keeps them open; the affiliation and body columns of
 * later look-ups are drawn from them, so the settings must be read before a line is built. A
 * look-up by number takes the first row found and gives nullopt when there is none, whereas the
 * list of entries is then simply empty.
 */
#include "heats/heat_sheet_lookups.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "heats/heat_sheet_lines.h"
#include "platform/dao/database.h"

namespace heats {

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

int integer(const QVariant& value, int fallback = 0)
{
    return FNC_FieldConv(value, kFieldInteger, fallback).toInt();
}

// A swimmer's member body: the first two characters of the federation code.
QVariant federationBody(const QVariant& federationCode)
{
    // A code beginning with "13" gives body 13; the rest of the code plays no part.
    return FNC_StrToInt(FNC_FieldConv(federationCode, kFieldFixedText, 12).toString().left(2));
}

} // namespace

SheetLookups::SheetLookups(dao::Database& db)
    : db_(db)
{
    settings_ = db_.openRecordset(u8("大会設定"), dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    // Without a settings row organisationSetting_ stays at 3, the value a blank field gets too:
    // swimmers then show the member body and relay teams show blanks.
    if (!settings_.eof())
        organisationSetting_ = integer(settings_.field(u8("団体名")), 3);
}

int SheetLookups::affiliationChoice() const
{
    // A missing settings row and a blank field both give 0.
    return settings_.eof() ? 0 : integer(settings_.field(u8("選手使用所属")));
}

QString SheetLookups::bodyColumn(const QVariant& memberBody, const QVariant& organisation, bool relay) const
{
    // A swimmer's line shows the member body also when the setting is blank (3).
    if (organisationSetting_ == 1 || (organisationSetting_ == 3 && !relay))
        return FNC_KameiDantaiName(static_cast<short>(integer(memberBody)));
    // Six bytes hold three full-width characters.
    if (organisationSetting_ == 2)
        return FNC_ByteMidChar(FNC_FieldConv(organisation, kFieldValueOrEmpty, 0).toString(), 1, 6);
    // The blanks hold the column open: in a relay line the name takes bytes 1-30 and the body
    // 32-37, so the school still starts at byte 39.
    return QString(6, QLatin1Char(' '));
}

std::optional<FoundSwimmer> SheetLookups::swimmer(int number)
{
    // The left join keeps a swimmer whose organisation number matches no organisation; the
    // organisation name is then null.
    auto rs = db_.openRecordset(u8("SELECT 選手マスター.*, 団体.団体名 AS 団体名 FROM 選手マスター LEFT JOIN 団体 "
                                   "ON 選手マスター.団体番号 = 団体.団体番号 WHERE 選手マスター.選手番号 = ?"),
                                dao::RecordsetType::Snapshot, 0, {number});
    if (rs.eof())
        return std::nullopt;
    FoundSwimmer found;
    found.sex = integer(rs.field(u8("性別")));
    const QVariant school = rs.field(u8("学校"));
    const QVariant year = rs.field(u8("学年"));
    // The seat line and the leg line are built from the same row, so the two sheets agree on name,
    // school and year.
    found.seatPart = swimmerSeatPart(rs.field(u8("氏名")), FNC_SenshuShozokuGet(settings_, rs),
                                     bodyColumn(federationBody(rs.field(u8("日水連コード"))), rs.field(u8("団体名")), false), school, year);
    found.legLine = legLine(rs.field(u8("氏名")), school, year);
    found.facts = SwimmerFacts{rs.field(u8("生年月日")), school, year};
    return found;
}

std::optional<FoundTeam> SheetLookups::team(int number)
{
    auto rs = db_.openRecordset(u8("SELECT チームマスター.*, 団体.団体名 AS 団体名 FROM チームマスター LEFT JOIN 団体 "
                                   "ON チームマスター.加盟団体番号 = 団体.団体番号 WHERE チームマスター.チーム番号 = ?"),
                                dao::RecordsetType::Snapshot, 0, {number});
    if (rs.eof())
        return std::nullopt;
    FoundTeam found;
    found.sex = integer(rs.field(u8("性別")));
    found.classNo = rs.field(u8("クラス番号"));
    found.entryTime = rs.field(u8("エントリータイム"));
    // A team row holds its member body directly, so no federation code is split here as it is for
    // a swimmer.
    found.teamPart = relayTeamPart(rs.field(u8("チーム名")),
                                   bodyColumn(rs.field(u8("加盟団体番号")), rs.field(u8("団体名")), true), rs.field(u8("学校")));
    return found;
}

std::vector<SwimmerEntry> SheetLookups::entries(int number)
{
    std::vector<SwimmerEntry> out;
    // The four fields are placed by position, so their order must follow that of SwimmerEntry.
    for (auto rs = db_.openRecordset(u8("SELECT * FROM エントリー WHERE 選手番号 = ?"), dao::RecordsetType::Snapshot, 0,
                                     {number});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.field(u8("種目")), rs.field(u8("距離")), rs.field(u8("クラス番号")), rs.field(u8("エントリータイム"))});
    return out;
}

std::optional<PreliminarySeat> SheetLookups::preliminarySeat(int preliminaryNo, int number)
{
    auto rs = db_.openRecordset(u8("SELECT ゴール, クラス番号 FROM 記録マスター WHERE 競技番号 = ? AND 選手番号 = ?"),
                                dao::RecordsetType::Snapshot, 0, {preliminaryNo, number});
    if (rs.eof())
        return std::nullopt;
    return PreliminarySeat{rs.field(u8("ゴール")), rs.field(u8("クラス番号"))};
}

} // namespace heats
