/*
 * Encodes RGBA pictures as VP8 in a WebM file through FFmpeg. The constructor sets up muxer,
 * encoder, frame and scaler in a shared State and writes the header. Each add() scales into the
 * one reused frame and passes it to State::write, which moves finished packets on to the muxer.
 * finish() drains the encoder and writes the trailer, so add() must not follow it.
 */
#include "webm_writer.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>

namespace tools {

namespace {
// FFmpeg reports failure as a negative code; zero and positive results pass.
void check(int code, const char* what) {
  if (code >= 0) return;
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  throw std::runtime_error(std::string(what) + ": " + text);
}
}  // namespace

struct WebmWriter::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int sourceW = 0, sourceH = 0;
  bool finished = false;

  // Also runs when the WebmWriter constructor throws halfway, since state_ is already built by
  // then, so any pointer here may still be null.
  ~State() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // One picture may yield no packet or several, as the encoder can hold some back. A null picture
  // tells it to give up the rest.
  void write(AVFrame* picture) {
    check(avcodec_send_frame(encoder, picture), "encode");
    while (avcodec_receive_packet(encoder, packet) == 0) {
      // The muxer may replace the stream's time base when the header is written; with
      // milliseconds, picture 3 at 30 fps moves from 3 to 100.
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      check(av_interleaved_write_frame(format, packet), "write");
    }
  }
};

WebmWriter::WebmWriter(const std::string& path, int sourceW, int sourceH, int width, int height,
                       int fps)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.sourceW = sourceW;
  s.sourceH = sourceH;
  check(avformat_alloc_output_context2(&s.format, nullptr, "webm", path.c_str()), "webm output");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_VP8);
  if (!codec) throw std::runtime_error("no VP8 encoder in this FFmpeg");
  s.stream = avformat_new_stream(s.format, nullptr);
  s.encoder = avcodec_alloc_context3(codec);
  if (!s.stream || !s.encoder) throw std::runtime_error("out of memory");
  // Clearing the lowest bit rounds odd sides down, 601 to 600, because YUV420P halves the colour
  // planes both ways.
  s.encoder->width = width & ~1;
  s.encoder->height = height & ~1;
  s.encoder->time_base = AVRational{1, fps};
  s.encoder->framerate = AVRational{fps, 1};
  s.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  s.encoder->gop_size = fps;  // a seek never decodes more than a second to reach its picture
  s.encoder->bit_rate = 1'200'000;
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
    s.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set(s.encoder->priv_data, "deadline", "good", 0);
  av_opt_set(s.encoder->priv_data, "cpu-used", "4", 0);
  check(avcodec_open2(s.encoder, codec, nullptr), "open the encoder");
  check(avcodec_parameters_from_context(s.stream->codecpar, s.encoder), "stream parameters");
  s.stream->time_base = s.encoder->time_base;
  check(avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE), "open the file");
  check(avformat_write_header(s.format, nullptr), "write the header");
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.frame || !s.packet) throw std::runtime_error("out of memory");
  s.frame->format = s.encoder->pix_fmt;
  s.frame->width = s.encoder->width;
  s.frame->height = s.encoder->height;
  check(av_frame_get_buffer(s.frame, 0), "picture buffer");
  s.scaler = sws_getContext(sourceW, sourceH, AV_PIX_FMT_RGBA, s.encoder->width, s.encoder->height,
                            AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!s.scaler) throw std::runtime_error("cannot scale the pictures");
}

WebmWriter::~WebmWriter() {
  try {
    finish();
  } catch (const std::exception&) {
    // A destructor cannot report; finish() called by hand does.
  }
}

void WebmWriter::add(const std::uint8_t* rgba, int stride) {
  State& s = *state_;
  // The encoder may still hold a reference to the last picture's buffer; this gives the frame its
  // own before it is overwritten.
  check(av_frame_make_writable(s.frame), "picture buffer");
  const std::uint8_t* planes[1] = {rgba};
  const int strides[1] = {stride};
  sws_scale(s.scaler, planes, strides, 0, s.sourceH, s.frame->data, s.frame->linesize);
  // Counted in ticks of 1/fps: at 30 fps, pts 45 shows at 1.5 s.
  s.frame->pts = count_++;
  s.write(s.frame);
}

void WebmWriter::finish() {
  State& s = *state_;
  if (s.finished) return;
  // Set before the work, so that after a throw the destructor's call does not try again.
  s.finished = true;
  s.write(nullptr);
  check(av_write_trailer(s.format), "write the trailer");
}

}  // namespace tools
