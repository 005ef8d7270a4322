// Runs frame_bench_web beside the site it measures: the site's assets, the page's canvas, and
// window.benchResult once it has printed its figures.
import { fetchAll, fetchSiteList, logLine, unpackAssets } from "../site/load.js";

window.benchResult = (async () => {
  const site = await fetchSiteList("../site/");
  const [pack] = await fetchAll(site.load.filter((f) => f.name === "assets.pack"), site.version,
    undefined, "../site/");
  let figures = null;
  const createBench = (await import("./frame_bench.js")).default;
  const module = await createBench({
    canvas: document.getElementById("canvas"),
    print: (line) => {
      if (line.startsWith("{")) figures = JSON.parse(line);
      else logLine(line);
    },
    printErr: logLine,
    preRun: [(m) => unpackAssets(m.FS, pack, site.assets)],
  });
  module.callMain([]);
  return figures;
})();
