#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// One prepared statement, finalized with its owner. Values only ever reach SQL through the Bind
// calls, never through the statement text.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Answers the SQLite result code; the statement stays empty on failure.
    int Prepare(sqlite3* db, std::string_view sql);
    void Finalize();
    bool IsPrepared() const { return stmt_ != nullptr; }

    // Starts a fresh use: ends the previous run and forgets its bound values.
    SqliteStatement& Begin();
    SqliteStatement& BindText(int index, std::string_view text);
    SqliteStatement& BindInt64(int index, int64_t value);
    SqliteStatement& BindDouble(int index, double value);
    // The value of source's column in its current row, type and all (it may be another
    // connection's statement).
    SqliteStatement& BindColumn(int index, const SqliteStatement& source, int column);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps a statement that answers no rows and ends the run, so no read or write lock outlives it.
    int Run();
    // Ends the run; a read statement left mid-run would keep its snapshot and block checkpoints.
    void Reset();

    int ColumnType(int column) const;
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace eng
