/*
 * Puts a complete byte buffer at a path by way of a temporary file beside it. The temporary is
 * created, filled, synced and closed first; only then does it get the target's name, by a rename
 * or a hard link. A system call that fails on the way throws, and the unwinding runs the
 * temporary's destructor, which removes whatever it still owns.
 */
#include "tools/nello-data/AtomicFileWriter.h"

#include "tools/nello-data/DataFolderError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fenvox::datafolder
{
namespace
{
    [[noreturn]] void fail (const std::string& what, int error)
    {
        throw DataFolderError (what + ": " + std::strerror (error));
    }

    /** Owns the temporary file until it has been moved into place. */
    class TemporaryFile
    {
    public:
        explicit TemporaryFile (const std::string& target)
        {
            const auto p = std::filesystem::path (target);
            // A bare file name has no parent path, so "." stands in. The temporary has to share
            // the target's folder because neither rename nor link works across file systems.
            const auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path (".");
            // For "out/a.dat" the template is "out/.a.dat.XXXXXX"; mkstemp overwrites the X's in
            // place, so name then holds the real path.
            name = (folder / ("." + p.filename().string() + ".XXXXXX")).string();
            descriptor = ::mkstemp (name.data());
            if (descriptor < 0)
                fail ("cannot create a temporary file in " + folder.string(), errno);
        }

        ~TemporaryFile()
        {
            if (descriptor >= 0)
                ::close (descriptor);
            if (! name.empty())
                ::unlink (name.c_str());
        }

        TemporaryFile (const TemporaryFile&) = delete;
        TemporaryFile& operator= (const TemporaryFile&) = delete;

        void write (const std::vector<std::uint8_t>& bytes)
        {
            // mkstemp creates the file readable by its owner alone, and the target inherits this
            // mode.
            if (::fchmod (descriptor, 0644) != 0)
                fail ("cannot set the mode of " + name, errno);
            std::size_t done = 0;
            while (done < bytes.size())
            {
                const auto n = ::write (descriptor, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR)
                    continue;
                // A return of 0 sets no errno and would loop forever, so it counts as an I/O
                // error.
                if (n <= 0)
                    fail ("cannot write " + name, n < 0 ? errno : EIO);
                done += static_cast<std::size_t> (n);
            }
            if (::fsync (descriptor) != 0)
                fail ("cannot sync " + name, errno);
            const int closed = ::close (descriptor);
            // Cleared before the check, so that the destructor does not close the descriptor again
            // when fail throws.
            descriptor = -1;
            if (closed != 0)
                fail ("cannot close " + name, errno);
        }

        const std::string& path() const noexcept { return name; }

        /** Called once the target holds the bytes; the destructor then removes only a spare link. */
        void moved() noexcept { name.clear(); }

    private:
        std::string name;
        int descriptor = -1;
    };
} // namespace

void writeFileAtomically (const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace)
{
    TemporaryFile temporary (path);
    temporary.write (bytes);

    if (replace)
    {
        if (::rename (temporary.path().c_str(), path.c_str()) != 0)
            fail ("cannot replace " + path, errno);
        temporary.moved();
        return;
    }

    // link checks and creates in one step, so a target that appeared since the caller looked is
    // still kept.
    if (::link (temporary.path().c_str(), path.c_str()) != 0)
    {
        if (errno == EEXIST)
            throw DataFileExistsError (path);
        fail ("cannot create " + path, errno);
    }
    // The destructor unlinks the temporary name; the target keeps the data.
}
} // namespace fenvox::datafolder
