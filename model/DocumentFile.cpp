/*
 * Moves a model between memory and a document file, with the model's own Serialize handling the
 * fields in both directions; the archive's mode tells it which. Saving builds the complete byte
 * image before the file is touched, and loading reads the complete file before parsing starts.
 * SaveDocument and LoadDocument turn standard exceptions into false and a message, while
 * WriteDocument lets them through.
 */
#include "model/DocumentFile.h"

#include "model/IPowerSystem.h"

#include <exception>
#include <new>

namespace orv {

namespace {

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

}  // namespace

std::vector<std::uint8_t> WriteDocument(IPowerSystem& model) {
    Archive ar;
    model.Serialize(ar);
    return ar.TakeBuffer();
}

bool SaveDocument(IPowerSystem& model, const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = WriteDocument(model);
    } catch (const std::bad_alloc&) {
        // This handler must stand before the one for std::exception, which would also catch
        // bad_alloc and replace this message.
        SetError(error, "There is not enough memory to write the document.");
        return false;
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return false;
    }
    return files::WriteFileReplacing(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
        kModelFileReplace);
}

bool LoadDocument(IPowerSystem& model, const std::uint8_t* data, std::size_t size, std::string* error) {
    try {
        Archive ar(data, size);
        // Nothing here undoes a partial read, so keeping the model unchanged on failure is up to
        // Serialize.
        model.Serialize(ar);
        return true;
    } catch (const std::bad_alloc&) {
        SetError(error, "There is not enough memory to read the document.");
    } catch (const std::exception& e) {
        SetError(error, e.what());
    }
    return false;
}

bool LoadDocument(IPowerSystem& model, const std::string& path, std::string* error) {
    std::string bytes;
    files::ReadError failure;
    if (!files::ReadRegularFile(path, bytes, kMaxDocumentBytes, &failure)) {
        SetError(error, failure.failure == files::ReadFailure::TooLarge
                            ? std::string("The file is too large to be a document.")
                            : failure.message);
        return false;
    }
    return LoadDocument(model, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
}

}  // namespace orv
