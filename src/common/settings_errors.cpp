/*
 * Turns exceptions from the settings procedures into message boxes and a success or failure
 * result. editorStep and readerBody run the caller's code and catch what derives from
 * std::exception; the editor path handles refusals and write conflicts itself and passes the rest
 * to the reader's report. Both reports use classify, which leaves its text in the shared
 * swgene::gErrMsg, where reportReadError picks it up for a known condition.
 */
#include "common/settings_errors.h"

#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/recordset.h"
#include "platform/ui/message_box.h"

#include <algorithm>
#include <array>
#include <utility>

namespace settingsdb {
namespace {

constexpr std::array<int, 23> kKnownConditions = {3006, 3008, 3022, 3027, 3028, 3043, 3045, 3078,
                                                  3158, 3164, 3167, 3186, 3187, 3188, 3189, 3197,
                                                  3202, 3211, 3218, 3260, 3261, 3262, 3356};

// Keeps its message as a QString, since what() can return only a char pointer; generalText fetches
// it by type.
class RuntimeFailure : public std::exception {
public:
    explicit RuntimeFailure(QString text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return "run-time failure"; }
    const QString& text() const { return text_; }

private:
    QString text_;
};

QString generalText(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const dao::DaoError*>(&error))
        return dao::errorText(dbError->number());
    if (const auto* runtime = dynamic_cast<const RuntimeFailure*>(&error))
        return runtime->text();
    return QString::fromUtf8(error.what());
}

bool isTableHeld(int number)
{
    return number == 3008 || number == 3189 || number == 3261;
}

enum class EditorOutcome { Retry, Stop };

EditorOutcome reportEditError(const std::exception& error, const QString& title, const QString& dataLine,
                              dao::Recordset* requery)
{
    // An error from outside the database has number 0, which classify doesn't know, so it matches
    // neither case below and ends in reportReadError.
    const int number = classify(errorNumber(error));
    if (number == 3022 || number == 3260) {
        swgene::gErrMsg = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");
        ui::msgBox(swgene::gErrMsg, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
        return EditorOutcome::Stop;
    }
    if (number == 3167 || number == 3197) {
        swgene::gErrMsg = QStringLiteral("処理中に他の端末がこのデータを変更しています"
                                         "このデータを上書き保存しますか？");
        if (ui::msgBox(swgene::gErrMsg, ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(), 2)
            == ui::MsgAnswer::Yes)
            return EditorOutcome::Retry;
        // After No, the caller's recordset is read afresh, if it can be, to pick up the other
        // terminal's change.
        if (requery && requery->isOpen() && requery->restartable()) {
            try {
                requery->requery();
            } catch (const dao::DaoError&) {
                // the rows stay as they were; the procedure ends anyway
            }
        }
        return EditorOutcome::Stop;
    }
    reportReadError(error, title, dataLine);
    return EditorOutcome::Stop;
}

} // namespace

QString dataLine(const char* name)
{
    return QStringLiteral("(対象：") + QString::fromUtf8(name) + QLatin1Char(')');
}

int errorNumber(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const dao::DaoError*>(&error);
    return dbError ? dbError->number() : 0;
}

// gErrMsg changes on every call: a known number leaves its text followed by the number, such as
// (3022), an unknown one leaves it empty. gVerErrFlg is set here but not cleared.
int classify(int number)
{
    const auto parenthesised = [number] { return QLatin1Char('(') + QString::number(number) + QLatin1Char(')'); };
    swgene::gErrMsg = dao::errorText(number) + parenthesised();
    if (number == 3078) {
        swgene::gErrMsg = QStringLiteral("このデータは作成したバージョンが異なる為、ポイント処理が行えません。")
                          + parenthesised();
        swgene::gVerErrFlg = true;
        return number;
    }
    if (std::find(kKnownConditions.begin(), kKnownConditions.end(), number) != kKnownConditions.end())
        return number;
    swgene::gErrMsg.clear();
    return 0;
}

void reportReadError(const std::exception& error, const QString& title, const QString& dataLine)
{
    const int number = errorNumber(error);
    // Number 0 is tested first, so this function leaves gErrMsg alone for errors from outside the
    // database.
    if (number == 0 || classify(number) == 0) {
        ui::msgBox(generalText(error), ui::MsgButtons::Ok, ui::MsgIcon::Critical, title);
        return;
    }
    QString text = swgene::gErrMsg;
    // gTaishoMsg changes only when the line is shown; for other conditions it keeps its earlier
    // value.
    if (isTableHeld(number) && !dataLine.isEmpty()) {
        swgene::gTaishoMsg = dataLine;
        text += QLatin1Char('\r') + dataLine;
    }
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
}

bool editorStep(const std::function<void()>& step, const QString& title, const QString& dataLine,
                dao::Recordset* requery)
{
    // Retries have no limit, but each needs another Yes. The step restarts from its beginning, so
    // it must tolerate having partly run.
    for (;;) {
        try {
            step();
            return true;
        } catch (const std::exception& error) {
            if (reportEditError(error, title, dataLine, requery) == EditorOutcome::Stop)
                return false;
        }
    }
}

bool readerBody(const std::function<void()>& body, const QString& title, const std::function<QString()>& dataLine)
{
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        // dataLine is called only after the failure, so it can name what the body had reached; an
        // empty function gives no line.
        reportReadError(error, title, dataLine ? dataLine() : QString());
        return false;
    }
}

void failInvalidNull()
{
    // Carries no engine number, so errorNumber yields 0 and the box takes this text with the
    // Critical icon.
    throw RuntimeFailure(QStringLiteral("Null の使い方が不正です。"));
}

void failOutOfRange()
{
    throw RuntimeFailure(QStringLiteral("インデックスが有効範囲にありません。"));
}

} // namespace settingsdb
