/*
 * Carries one SQLite statement through its uses: Prepare once, then Begin, the binds, Step or Run.
 * Columns are read after a Step that answered SQLITE_ROW and before Reset, which gives up the row.
 * Begin and the binds return the statement, so a write chains into one expression.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace eng {

SqliteStatement::~SqliteStatement() {
    Finalize();
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                              nullptr);
}

void SqliteStatement::Finalize() {
    // Finalizing null does nothing, so repeated calls are harmless once stmt_ is cleared.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::Begin() {
    if (!stmt_) return *this;
    sqlite3_reset(stmt_);
    // A reset alone keeps the bindings, and a parameter left unbound would reuse the previous
    // value instead of NULL.
    sqlite3_clear_bindings(stmt_);
    return *this;
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view text) {
    // The length is passed explicitly so text with NUL bytes or invalid UTF-8 is kept byte for byte.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqliteStatement& SqliteStatement::BindInt64(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::BindColumn(int index, const SqliteStatement& source, int column) {
    // The source must still be on its row: StoreFile::Write resets copyFind only after the store
    // has run.
    sqlite3_bind_value(stmt_, index, sqlite3_column_value(source.stmt_, column));
    return *this;
}

int SqliteStatement::Step() {
    return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

int SqliteStatement::Run() {
    int rc = Step();
    Reset();
    return rc;
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // Text comes before the size because the conversion can change the length: integer 42 becomes
    // "42", size 2. NULL gives an empty string.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    auto size = static_cast<size_t>(sqlite3_column_bytes(stmt_, column));
    return std::string(reinterpret_cast<const char*>(text), size);
}

}  // namespace eng
