#pragma once
// A plain side that runs, through plain SQLite, the very statements the program ran. While a log
// records, every connection opened gets a trace that notes each statement it runs: its database
// file, its text, the values bound to it and the rows it stepped through. Replaying the log runs
// the same statements in the same order (and so in the same transactions) on plain connections
// to files of the same kind, each text prepared once a connection, bound with the same values and
// stepped through as many rows, every column of each row made a Qt value. A replay alone leaves
// out what the program does besides its statements (its own formatting and parsing); a plain side
// does that with the program's own functions, so that the comparison shows the layer's cost.
// The log is taken on a run of its own, outside any timing: a traced connection pays for its
// notes, an untraced one for nothing.

#include "plain_sqlite.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace bench {

struct LoggedRun {
    QString file;               // the connection's main database file
    int text = 0;               // its statement text, in StatementLog::texts
    std::vector<QVariant> values; // by parameter number, from 1
    int rows = 0;               // rows the program stepped through
};

class StatementLog {
public:
    static StatementLog& instance()
    {
        static StatementLog log;
        return log;
    }

    // Connections opened from now on are traced, until stop(); what they ran is logged.
    void start()
    {
        static const bool installed = [] {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementLog::traceConnection));
            return true;
        }();
        (void)installed;
        runs_.clear();
        current_.clear();
        recording_ = true;
    }
    // Stops and gives what was logged since start().
    std::vector<LoggedRun> stop()
    {
        recording_ = false;
        current_.clear();
        return std::move(runs_);
    }
    const std::vector<QByteArray>& texts() const { return texts_; }

private:
    static int traceConnection(sqlite3* db, char**, const void*)
    {
        if (instance().recording_)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &StatementLog::onTrace, nullptr);
        return SQLITE_OK;
    }

    static int onTrace(unsigned kind, void*, void* p, void* x)
    {
        StatementLog& log = instance();
        if (!log.recording_)
            return 0;
        auto* statement = static_cast<sqlite3_stmt*>(p);
        if (kind == SQLITE_TRACE_ROW) {
            if (const auto it = log.current_.find(statement); it != log.current_.end())
                ++log.runs_[it->second].rows;
            return 0;
        }
        const char* text = static_cast<const char*>(x);
        if (text != nullptr && text[0] == '-' && text[1] == '-')
            return 0; // a trigger's program: it runs again with the statement that fires it
        LoggedRun run;
        run.file = QString::fromUtf8(sqlite3_db_filename(sqlite3_db_handle(statement), "main"));
        const QByteArray sql(sqlite3_sql(statement));
        run.text = log.textIndex(sql);
        char* expanded = sqlite3_expanded_sql(statement);
        run.values = boundValues(statement, sql, expanded != nullptr ? QByteArray(expanded) : QByteArray());
        sqlite3_free(expanded);
        log.current_[statement] = log.runs_.size();
        log.runs_.push_back(std::move(run));
        return 0;
    }

    int textIndex(const QByteArray& sql)
    {
        const auto it = textIndex_.find(sql);
        if (it != textIndex_.end())
            return *it;
        texts_.push_back(sql);
        textIndex_.insert(sql, static_cast<int>(texts_.size() - 1));
        return static_cast<int>(texts_.size() - 1);
    }

    // The values bound to the statement, read back from its text with the values written in:
    // the two texts are the same but where a parameter of the one stands as a literal in the other.
    static std::vector<QVariant> boundValues(sqlite3_stmt* statement, const QByteArray& sql, const QByteArray& expanded)
    {
        std::vector<QVariant> values(static_cast<size_t>(sqlite3_bind_parameter_count(statement)));
        qsizetype s = 0;
        qsizetype e = 0;
        int last = 0;
        while (s < sql.size() && e < expanded.size()) {
            const char c = sql[s];
            if (c == '\'' || c == '"' || c == '`' || c == '[') {
                // A quoted text or name: the same in both.
                const char close = c == '[' ? ']' : c;
                qsizetype end = s + 1;
                while (end < sql.size() && !(sql[end] == close && (end + 1 >= sql.size() || sql[end + 1] != close || close == ']')))
                    end += sql[end] == close ? 2 : 1;
                const qsizetype length = end + 1 - s;
                s += length;
                e += length;
                continue;
            }
            if (c != '?' && c != ':' && c != '@' && c != '$') {
                ++s;
                ++e;
                continue;
            }
            // A parameter: its number, then the literal standing for it.
            qsizetype end = s + 1;
            while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'))
                ++end;
            const QByteArray token = sql.mid(s, end - s);
            int number = 0;
            if (token == "?")
                number = last + 1;
            else if (c == '?')
                number = token.mid(1).toInt();
            else
                number = sqlite3_bind_parameter_index(statement, token.constData());
            last = std::max(last, number);
            s = end;
            const QVariant value = literalAt(expanded, e);
            if (number >= 1 && number <= static_cast<int>(values.size()))
                values[static_cast<size_t>(number - 1)] = value;
        }
        return values;
    }

    // The literal at `at` (NULL, a number, a quoted text or an x'…' blob); `at` moves past it.
    static QVariant literalAt(const QByteArray& text, qsizetype& at)
    {
        if (text.mid(at, 4) == "NULL") {
            at += 4;
            return {};
        }
        if ((text[at] == 'x' || text[at] == 'X') && at + 1 < text.size() && text[at + 1] == '\'') {
            const qsizetype end = text.indexOf('\'', at + 2);
            const QByteArray blob = QByteArray::fromHex(text.mid(at + 2, end - at - 2));
            at = end + 1;
            return blob;
        }
        if (text[at] == '\'') {
            QByteArray value;
            qsizetype i = at + 1;
            for (; i < text.size(); ++i) {
                if (text[i] == '\'') {
                    if (i + 1 < text.size() && text[i + 1] == '\'') {
                        value += '\'';
                        ++i;
                        continue;
                    }
                    break;
                }
                value += text[i];
            }
            at = i + 1;
            return QString::fromUtf8(value);
        }
        qsizetype end = at;
        bool real = false;
        while (end < text.size()) {
            const char c = text[end];
            if (c == '.' || c == 'e' || c == 'E')
                real = true;
            else if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+'))
                break;
            ++end;
        }
        const QByteArray number = text.mid(at, end - at);
        at = end;
        return real ? QVariant(number.toDouble()) : QVariant(number.toLongLong());
    }

    bool recording_ = false;
    std::vector<LoggedRun> runs_;
    std::map<sqlite3_stmt*, size_t> current_; // each statement's run in progress
    std::vector<QByteArray> texts_;
    QHash<QByteArray, int> textIndex_;
};

// Plain connections that run a log's statements, one connection a file, each statement text
// prepared once a connection.
class StatementReplay {
public:
    // `fileFor` gives the plain side's file for a file the log names.
    explicit StatementReplay(std::function<QString(const QString&)> fileFor) : fileFor_(std::move(fileFor)) {}
    ~StatementReplay()
    {
        for (auto& [file, connection] : connections_) {
            for (auto& [text, statement] : connection.statements)
                sqlite3_finalize(statement);
            sqlite3_close(connection.db);
        }
    }
    StatementReplay(const StatementReplay&) = delete;
    StatementReplay& operator=(const StatementReplay&) = delete;

    // Opens the connections the log will use, outside the time the replay takes.
    void open(const std::vector<LoggedRun>& runs)
    {
        for (const LoggedRun& run : runs)
            connection(run.file);
    }

    // Runs the log's statements; a statement that fails ends the benchmark with its message.
    void run(const std::vector<LoggedRun>& runs, const std::vector<QByteArray>& texts)
    {
        for (const LoggedRun& run : runs) {
            Connection& c = connection(run.file);
            sqlite3_stmt*& s = c.statements[run.text];
            if (s == nullptr)
                s = prepare(c.db, texts[static_cast<size_t>(run.text)].constData());
            for (size_t k = 0; k < run.values.size(); ++k)
                bindValue(s, static_cast<int>(k) + 1, run.values[k]);
            // The rows the program stepped through, each column read, and one step more where
            // the program may have met the end.
            for (int row = 0; row <= run.rows; ++row) {
                const int rc = sqlite3_step(s);
                if (rc == SQLITE_ROW) {
                    for (int column = 0; column < sqlite3_column_count(s); ++column)
                        (void)columnValue(s, column);
                    continue;
                }
                if (rc != SQLITE_DONE) {
                    std::fprintf(stderr, "replay: %s\n  in %s\n", sqlite3_errmsg(c.db),
                                 texts[static_cast<size_t>(run.text)].constData());
                    std::exit(1);
                }
                break;
            }
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    }

private:
    struct Connection {
        sqlite3* db = nullptr;
        std::map<int, sqlite3_stmt*> statements;
    };

    Connection& connection(const QString& file)
    {
        Connection& c = connections_[file];
        if (c.db == nullptr)
            c.db = openPlainWithJetFunctions(fileFor_(file));
        return c;
    }

    std::function<QString(const QString&)> fileFor_;
    std::map<QString, Connection> connections_;
};

} // namespace bench
