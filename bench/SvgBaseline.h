#pragma once
// The SVG writer as it was before (see SvgBaseline.cpp): the same document
// as plot::RenderSvg, byte for byte.

#include <functional>
#include <string>
#include <string_view>

#include "plot/SvgExport.h"

namespace vantrel::bench::baseline {

void RenderSvg(const plot::Scene& scene, const plot::ITextMetrics& metrics, const plot::SvgOptions& options,
               const std::function<void(std::string_view)>& out);
void WriteSvg(const plot::Scene& scene, const plot::ITextMetrics& metrics, const std::string& path,
              const plot::SvgOptions& options = {});

}  // namespace vantrel::bench::baseline
