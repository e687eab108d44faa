// A small static server for the web build's folder: tools/play --web, the browser tests and the
// first-frame budget use it. It listens on 127.0.0.1 unless told otherwise.
//   node web/serve.mjs FOLDER [--port N] [--host ADDRESS]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const kinds = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".json": "application/json",
};

/// Serves `folder` on `host`:`port` (0: any free port); resolves to { url, close }.
export function serve(folder, { port = 0, host = "127.0.0.1" } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      // No caching: a rebuilt folder is what the next reload gets.
      response.writeHead(200, {
        "Content-Type": kinds[extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-store",
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = address.address.includes(":") ? `[${address.address}]` : address.address;
      done({ url: `http://${shown}:${address.port}/`, close: () => new Promise((closed) => server.close(closed)) });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args.splice(at, 2)[1] : fallback;
  };
  const port = Number(option("--port", "8080"));
  const host = option("--host", "127.0.0.1");
  const folder = args[0];
  if (!folder) {
    console.error("usage: node web/serve.mjs FOLDER [--port N] [--host ADDRESS]");
    process.exit(2);
  }
  const { url } = await serve(folder, { port, host });
  console.log(`Stillblade is served at ${url} (Ctrl-C stops it)`);
}
