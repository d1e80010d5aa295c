/*
 * Routes libzip calls through one shared LazyLibrary object instead of calling the library
 * directly. library() owns that object, and each ZIP line below hands it to QM_FORWARD together
 * with one libzip function's signature. Because the whole list names the same object, the load
 * that callers ask for through library() serves all of these functions.
 */
#include "backup/ziplib.h"

#include "platform/lazylibrary.h"

#include <zip.h>

LazyLibrary &ZipLib::library()
{
    // Built on the first call and shared from then on; C++ makes that first construction happen
    // once even when several threads arrive together. The description is only marked for
    // translation here, so the object is given the untranslated text.
    static LazyLibrary lib(QM_LIBZIP_SONAME, QT_TRANSLATE_NOOP("LazyLibrary", "библиотеку архивов zip"));
    return lib;
}

// params is the typed parameter list and args the same names in the same order, ready to be passed
// on. Both stay in parentheses so that their commas do not split the macro's arguments. Types must
// agree with zip.h, since callers compile against its declarations.
#define ZIP(ret, name, params, args) QM_FORWARD(ZipLib::library(), ret, name, params, args)

ZIP(zip_t *, zip_open, (const char *path, int flags, int *errorp), (path, flags, errorp))
ZIP(int, zip_close, (zip_t * za), (za))
ZIP(void, zip_discard, (zip_t * za), (za))
ZIP(zip_error_t *, zip_get_error, (zip_t * za), (za))
ZIP(void, zip_error_clear, (zip_t * za), (za))
ZIP(zip_int64_t, zip_get_num_entries, (zip_t * za, zip_flags_t flags), (za, flags))
ZIP(const char *, zip_get_name, (zip_t * za, zip_uint64_t index, zip_flags_t flags), (za, index, flags))
ZIP(void, zip_stat_init, (zip_stat_t * st), (st))
ZIP(int, zip_stat_index, (zip_t * za, zip_uint64_t index, zip_flags_t flags, zip_stat_t *st), (za, index, flags, st))
ZIP(int, zip_file_get_external_attributes,
    (zip_t * za, zip_uint64_t index, zip_flags_t flags, zip_uint8_t *opsys, zip_uint32_t *attributes),
    (za, index, flags, opsys, attributes))
ZIP(zip_file_t *, zip_fopen_index, (zip_t * za, zip_uint64_t index, zip_flags_t flags), (za, index, flags))
ZIP(zip_file_t *, zip_fopen_index_encrypted, (zip_t * za, zip_uint64_t index, zip_flags_t flags, const char *password),
    (za, index, flags, password))
ZIP(zip_int64_t, zip_fread, (zip_file_t * zf, void *buf, zip_uint64_t n), (zf, buf, n))
ZIP(int, zip_fclose, (zip_file_t * zf), (zf))
ZIP(zip_error_t *, zip_file_get_error, (zip_file_t * zf), (zf))
ZIP(zip_source_t *, zip_source_file_create,
    (const char *file, zip_uint64_t start, zip_int64_t length, zip_error_t *error), (file, start, length, error))
ZIP(void, zip_source_free, (zip_source_t * src), (src))
ZIP(zip_int64_t, zip_file_add, (zip_t * za, const char *name, zip_source_t *src, zip_flags_t flags),
    (za, name, src, flags))
ZIP(int, zip_set_file_compression, (zip_t * za, zip_uint64_t index, zip_int32_t method, zip_uint32_t flags),
    (za, index, method, flags))
ZIP(int, zip_file_set_encryption, (zip_t * za, zip_uint64_t index, zip_uint16_t method, const char *password),
    (za, index, method, password))
ZIP(int, zip_register_progress_callback_with_state,
    (zip_t * za, double precision, zip_progress_callback callback, void (*ud_free)(void *), void *ud),
    (za, precision, callback, ud_free, ud))
ZIP(void, zip_error_init, (zip_error_t * error), (error))
ZIP(void, zip_error_init_with_code, (zip_error_t * error, int code), (error, code))
ZIP(void, zip_error_fini, (zip_error_t * error), (error))
ZIP(int, zip_error_code_zip, (const zip_error_t *error), (error))
ZIP(int, zip_error_code_system, (const zip_error_t *error), (error))
ZIP(int, zip_error_system_type, (const zip_error_t *error), (error))
