## The Octave package as a user installs it, in a throwaway package folder:
## pkg install from the tarball alone, pkg load, the same bits as the CMake
## build's kelvaro.mex, help, test, demo and pkg uninstall. Run as
##   octave-cli package_test.m TARBALL CMAKE_MODULE_DIR SCRATCH_DIR
## with HOME inside SCRATCH_DIR. Both package lists and the prefixes lie in
## SCRATCH_DIR and the install is a local one even as root (where pkg
## installs globally by default), so the machine's own Octave packages are
## untouched.

arguments = argv ();
[tarball, cmake_module_dir, scratch] = arguments{end-2:end};
pkg ("prefix", fullfile (scratch, "packages"), fullfile (scratch, "arch"));
pkg ("local_list", fullfile (scratch, "octave_packages"));
pkg ("global_list", fullfile (scratch, "global_octave_packages"));

pkg ("install", "-local", tarball);
pkg ("load", "kelvaro");
[folder, ~, extension] = fileparts (which ("kelvaro"));
assert (extension, ".mex");
assert (strncmp (folder, scratch, numel (scratch)));

## The CMake build's module under a name of its own, so that both can be
## called in one session.
reference_dir = fullfile (scratch, "cmake-module");
mkdir (reference_dir);
copyfile (fullfile (cmake_module_dir, "kelvaro.mex"), ...
          fullfile (reference_dir, "kelvaro_cmake.mex"));
addpath (reference_dir);
rand ("seed", 1);
x = [0.1; 1; 5; 20; 100; 0.1 + 500 * rand(2000, 1); 0; -1; NaN; Inf; 1e5];
lambda = [5; 5; 5; 50; 500; 0.1 + 500 * rand(2000, 1); 5; 5; 5; 5; 1e5];
for setting = {{3.5, 1000, 1e-12}, {3.5, 200000, 1e-300}, {10, 40, 1e-12}}
  [df, max_sum, tol] = setting{1}{:};
  evalc ("packaged = kelvaro (x, lambda, df, max_sum, tol, gammaln (df/2));");
  evalc (["built = kelvaro_cmake (x, lambda, df, max_sum, tol, " ...
          "gammaln (df/2));"]);
  assert (typecast (packaged, "uint64"), typecast (built, "uint64"));
endfor
printf ("same bits as the CMake build's kelvaro.mex\n");

[folder, ~, extension] = fileparts (which ("kelvaro_ncx2pdf"));
assert (extension, ".mex");
assert (strncmp (folder, scratch, numel (scratch)));
copyfile (fullfile (cmake_module_dir, "kelvaro_ncx2pdf.mex"), ...
          fullfile (reference_dir, "kelvaro_ncx2pdf_cmake.mex"));
for scale = {{}, {"log"}}
  packaged = kelvaro_ncx2pdf (x, 3.5, lambda, scale{1}{:});
  built = kelvaro_ncx2pdf_cmake (x, 3.5, lambda, scale{1}{:});
  assert (typecast (packaged, "uint64"), typecast (built, "uint64"));
endfor
assert (test ("kelvaro_ncx2pdf", "quiet", stdout));
printf ("kelvaro_ncx2pdf: the same bits, and its tests pass\n");

assert (! isempty (strfind (help ("kelvaro"), "log_norm0")));
assert (! isempty (strfind (help ("kelvaro_ncx2pdf"), "realmin")));
assert (test ("kelvaro", "quiet", stdout));

## The demo draws into a figure that no display shows, with gnuplot where
## Octave has no other toolkit.
set (0, "defaultfigurevisible", "off");
warning ("off", "Octave:gnuplot-graphics");
demo ("kelvaro");
assert (numel (get (gca (), "children")), 6);
close all;
printf ("demo kelvaro drew its six curves\n");
demo ("kelvaro_ncx2pdf");
close all;

pkg ("uninstall", "-local", "kelvaro");
assert (isempty (pkg ("list")));
assert (isempty (dir (fullfile (scratch, "packages", "kelvaro-*"))));
assert (isempty (dir (fullfile (scratch, "arch", "kelvaro-*"))));
assert (exist ("kelvaro") == 0);
assert (exist ("kelvaro_ncx2pdf") == 0);
printf ("pkg uninstall removed kelvaro\n");
