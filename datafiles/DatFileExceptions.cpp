/*
 * Gives each exception class its fixed message. No path, name or rate is stored, so a handler that
 * wants to report one has to know it already. The wording can differ from the class name: the
 * HpcName class speaks of a "Headphone type" and the RirName class of a "VirtualAcoustics::Type",
 * which matters when tracing a logged message back to its class.
 */
#include "datafiles/DatFileExceptions.h"

namespace fenvox::fenSerial
{
namespace
{
    // Used by both file-access classes below, so a change of this text shows in both;
    // std::runtime_error keeps its own copy.
    constexpr const char* notReadable = "Flatbuffer .dat file not readable";
}

FlatbufferDatFileNotFoundException::FlatbufferDatFileNotFoundException() : std::runtime_error (notReadable) {}

FlatbufferDatFileReadableException::FlatbufferDatFileReadableException() : std::runtime_error (notReadable) {}

FlatbufferDatSampleRateNotFoundException::FlatbufferDatSampleRateNotFoundException()
    : std::runtime_error ("sample rate doesn't exist in the loaded Flatbuffer .dat file")
{
}

FlatBufferDatFileHpcNameNotFoundException::FlatBufferDatFileHpcNameNotFoundException()
    : std::runtime_error ("Headphone type doesn't exist in the loaded Flatbuffer .dat file")
{
}

FlatBufferDatFileHrirNotFoundException::FlatBufferDatFileHrirNotFoundException()
    : std::runtime_error ("HrirSet doesn't exist in the loaded Flatbuffer .dat file")
{
}

FlatBufferDatFileMtNameNotFoundException::FlatBufferDatFileMtNameNotFoundException()
    : std::runtime_error ("Material IR doesn't exist in the loaded Flatbuffer .dat file")
{
}

FlatBufferDatFileRirNameNotFoundException::FlatBufferDatFileRirNameNotFoundException()
    : std::runtime_error ("VirtualAcoustics::Type doesn't exist in the loaded Flatbuffer .dat file")
{
}

FlatBufferDatFileVndNameNotFoundException::FlatBufferDatFileVndNameNotFoundException()
    : std::runtime_error ("VelvetNoiseDecorrelation IR doesn't exist in the loaded Flatbuffer .dat file")
{
}

FlatBufferDatFileNlirNameNotFoundException::FlatBufferDatFileNlirNameNotFoundException()
    : std::runtime_error ("NLIR data doesn't exist in the loaded Flatbuffer .dat file")
{
}
} // namespace fenvox::fenSerial
