// The collations and functions of our indexes as a loadable SQLite extension, so that the
// sqlite3 shell can write to database.abs too: .load <folder>/libqmcollate
#include "store/textfold.h"

#include <sqlite3.h>

extern "C" int sqlite3_qmcollate_init(sqlite3 *db, char **, const void *)
{
    TextFold::registerFunctions(db);
    return SQLITE_OK;
}
