// Seen by JUCE's JPEG loader in the Windows build in place of libjpeg's own jpeglib.h, which it
// includes inside a namespace of its own and then names that namespace's `boolean`. libjpeg's
// Windows configuration declares `boolean` (unsigned char, as Windows does) only while Windows'
// rpcndr.h has not been read; when it has, the loader would find no `boolean` in its namespace.
// The type is the same either way, so the shim names Windows' one there.
#include_next <jpeglib.h>

#ifdef __RPCNDR_H__
using ::boolean;
#endif
